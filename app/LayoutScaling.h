// Scaling of the stored layout. Its numbers are for 96 dpi and a text
// height of 13 pixels in the window font. Fonts given in points already
// follow the screen's dpi; when the text height of the resulting window font
// still differs from 13, every control's position and size, and the font of
// every label with a font of its own, grow or shrink in that proportion.
// The window itself keeps its position and size and scrolls instead.
#pragma once

class QFont;
class QWidget;

inline constexpr int kDesignTextHeight_px = 13;

// The text height of a font as the layout counts it: ascent and descent,
// each rounded up to whole pixels, as the platform the layout was drawn on
// measures a line of text.
int TextHeight(const QFont &font);

// Labels size themselves to their text, keeping their position.
void FitLabelsToText(QWidget *page);

// Scales the children of page, and page's own size, by textHeight / 13.
void ScaleLayout(QWidget *page, int textHeight);
