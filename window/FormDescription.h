// The window Form1 described once, for every view of it: each control with
// its kind, place and size at 96 dpi for a text height of 13 pixels, its
// caption or items, font, hint and place in the focus order; the window's
// own caption, place and font; the default button; the hint delays; the
// scaling rule; the save dialog's settings and placement; the texts of the
// boxes the program shows. Texts are UTF-8.
#pragma once

#include "FormFields.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Every control, in focus order: first those that take the focus (the tab
// order, those Tab skips included), then the labels. A view keeps its
// controls in an array in this order.
enum class Control : std::size_t {
    Edit1,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit9,
    ComboBox1,
    ComboBox2,
    Button1,
    Button3,
    BitBtn1,
    Edit8,
    Edit10,
    Edit2,
    Edit11,
    Edit12,
    Label2,
    Label4,
    Label5,
    Label1,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label13,
    Label3,
    Label11,
    Label12,
    Label14,
    Label16,
    Label15,
    Label17,
};
inline constexpr std::size_t kControlCount = 34;
// The controls that can take the focus come first.
inline constexpr std::size_t kFocusableControlCount = 17;

constexpr std::size_t Index(Control control)
{
    return static_cast<std::size_t>(control);
}

enum class ControlKind {
    Label,
    Edit,
    ReadOnlyEdit, // a result: focused by the mouse only, its text selectable
    ComboBox,     // an editable text with a drop-down list of items
    Button,
    CloseButton, // BitBtn1: closes the window; the door glyph left of its caption
};

// A font as the layout names it; views without the face use a font with
// its metrics.
struct FontDescription
{
    const char *face;
    int height_px; // character height at 96 dpi
    int points;
};

inline constexpr FontDescription kWindowFont {"MS Sans Serif", 11, 8};
inline constexpr FontDescription kHeadingFont {"Times New Roman", 15, 11};
inline constexpr FontDescription kRowTitleFont {"MS Sans Serif", 13, 10};

struct ControlDescription
{
    const char *name;
    ControlKind kind;
    int left, top, width, height; // client pixels, as designed
    const char *text;             // caption or the text it starts with
    std::span<const char *const> items;
    bool tabStop;
    const char *hint;            // nullptr: it shows none
    const FontDescription *font; // its own font; nullptr: the window's
};

const ControlDescription &Describe(Control control);
std::span<const ControlDescription, kControlCount> Controls();

// The control that shows an input or a result.
Control ControlOf(InputField field);
Control ControlOf(ResultField field);
// The input a control holds, for the nine inputs.
bool IsInput(Control control);
InputField InputOf(Control control);

bool IsButton(Control control);
bool TakesFocus(Control control);

// The window itself.
struct WindowDescription
{
    const char *caption;
    int left, top, width, height; // outer, in screen pixels; never moved or scaled
    int pixelsPerInch;            // the screen the layout was made on
    int textHeight_px;            // the height of "0" in the window font there
};
inline constexpr WindowDescription kForm1 {
        "     Přepočet z WGS-84 do S-JTSK", 369, 191, 517, 288, 96, 13};

// Where no button has the focus, Enter clicks this one.
inline constexpr Control kDefaultButton = Control::Button1;

// Hints: shown after the pointer rests this long on a hinted control, after
// kHintNextDelay_ms when it moves on to another while a hint shows, and
// hidden after kHintDisplayTime_ms.
inline constexpr int kHintShowDelay_ms = 500;
inline constexpr int kHintNextDelay_ms = 50;
inline constexpr int kHintDisplayTime_ms = 2500;

// The door glyph of BitBtn1 and its gap to the caption; the pair is centred.
inline constexpr int kCloseGlyphSize_px = 18;
inline constexpr int kCloseGlyphSpacing_px = 4;

// A combo box's list shows this many items before it scrolls.
inline constexpr int kDropDownCount = 8;

// Scaling. The window font's character height follows the screen's dpi;
// the height of "0" measured in that font then scales the place and size of
// every control, and the font of each label with a font of its own, by
// textHeight_px / 13. Rounded to the nearest pixel.
int WindowFontHeight(int screenDpi);
int ScaledPixels(int designPixels, int textHeight_px);

// The extent of the designed controls: what the client area needs to show
// them all without scrolling, as designed.
struct Extent
{
    int width, height;
};
Extent DesignExtent();

// SaveDialog1: one filter entry, a default extension for a name typed
// without one, the question before an existing file is replaced.
inline constexpr const char *kSaveFilterName = "Textový soubor";
inline constexpr std::array<const char *, 3> kSaveFilterPatterns {"*.txt", "*.doc", "*.wri"};
inline constexpr const char *kSaveDefaultExtension = "txt";

// The save dialog is centred horizontally on the screen, with a third of
// the free height above it; whole pixels, truncated.
struct Point
{
    int x, y;
};
Point SaveDialogPlace(int screenWidth, int screenHeight, int dialogWidth, int dialogHeight);

// The box shown when the window cannot be built, captioned with the
// application title like the error box.
std::string StartFailureText(std::string_view message);
