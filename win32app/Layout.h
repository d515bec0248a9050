// The stored layout of the window Form1: every component with its place and
// size at 96 dpi for a text height of 13 pixels, its caption or items, its
// place in the tab order and its hint. Texts are UTF-8.
#pragma once

#include "FormFields.h"

#include <array>
#include <optional>
#include <span>

enum class ComponentKind {
    Label,
    Edit,
    ReadOnlyEdit,
    ComboBox,
    Button,
    CloseButton, // BitBtn1: closes the window, with the door glyph
};

// A label's own font; the others use the window's.
enum class LabelFont {
    Window,
    Heading,  // "Times New Roman", 15 pixels
    RowTitle, // "MS Sans Serif", 13 pixels
};

struct Component
{
    const char *name;
    ComponentKind kind;
    int left, top, width, height;
    const char *text;
    // Its place in the tab order, which is also the order the controls are
    // made in; labels have none.
    int tabOrder;
    bool tabStop;
    const char *hint; // nullptr: no hint shown
    LabelFont font;
};

// In tab order first, the labels after them.
std::span<const Component> Components();

// The component that shows an input or a result.
const Component &ComponentOf(InputField field);
const Component &ComponentOf(ResultField field);
const Component &ComponentNamed(const char *name);

struct WindowLayout
{
    const char *caption;
    int left, top, width, height; // outer, in screen pixels
    int fontHeight_px;            // character height of the window font
    int textHeight_px;            // the height of "0" the layout was made for
    int pixelsPerInch;
};

inline constexpr WindowLayout kForm1 {
        "     Přepočet z WGS-84 do S-JTSK", 369, 191, 517, 288, 11, 13, 96};

// The items of the hemisphere boxes.
inline constexpr std::array<const char *, 2> kLatitudeHemispheres {"N", "S"};
inline constexpr std::array<const char *, 2> kLongitudeHemispheres {"E", "W"};
