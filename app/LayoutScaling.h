// Scaling of the built controls by the form's rule (FormDescription.h).
// Fonts given in points already follow the screen's dpi; when the text
// height of the resulting window font still differs from the designed one,
// every control's place and size, and the font of every label with a font
// of its own, grow or shrink in that proportion. The window keeps its
// place and size and scrolls instead.
#pragma once

#include "FormDescription.h"

class QFont;
class QWidget;

inline constexpr int kDesignTextHeight_px = kForm1.textHeight_px;

// The text height of a font as the layout counts it: ascent and descent,
// each rounded up to whole pixels, as the platform the layout was drawn on
// measures a line of text.
int TextHeight(const QFont &font);

// Labels size themselves to their text, keeping their position.
void FitLabelsToText(QWidget *page);

// Scales the children of page, and page's own size, to textHeight.
void ScaleLayout(QWidget *page, int textHeight);
