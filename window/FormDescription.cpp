/*
 * Holds the window's layout as constant tables and answers questions about it with functions that
 * change nothing, so they can be called in any order. One table describes the controls and is
 * indexed directly by the Control value. Two short ones turn input and result fields into
 * controls, and the input table is also searched the other way, from control to field. Separate
 * arithmetic turns the design sizes into pixels for the font in use and places the save dialog.
 */
#include "FormDescription.h"

#include "ErrorBoxText.h"

#include <algorithm>

namespace {

using enum ControlKind;

constexpr const char *kWholeNumber = "Nezáporné celé číslo";
constexpr const char *kNonNegativeReal = "Nezáporné reálné číslo";
// The hemisphere hints serve both the input box and the result field whose text begins with the
// same letters.
constexpr const char *kNorthSouth = "N sever, S jih";
constexpr const char *kEastWest = "E východ, W západ";

// The spans in kControls point into these arrays, so they need static storage. The first item of
// each equals the text its box starts with.
constexpr const char *kLatitudeHemispheres[] = {"N", "S"};
constexpr const char *kLongitudeHemispheres[] = {"E", "W"};
constexpr std::span<const char *const> kNoItems;

// In the order of Control.
constexpr ControlDescription kControls[kControlCount] = {
        // Inputs, in tab order: the hemisphere boxes after the height.
        {"Edit1", Edit, 184, 32, 33, 21, "", kNoItems, true, kWholeNumber, nullptr},
        {"Edit3", Edit, 276, 32, 29, 21, "", kNoItems, true, kWholeNumber, nullptr},
        {"Edit4", Edit, 368, 32, 41, 21, "", kNoItems, true, kNonNegativeReal, nullptr},
        {"Edit5", Edit, 184, 64, 33, 21, "", kNoItems, true, kWholeNumber, nullptr},
        {"Edit6", Edit, 276, 64, 29, 21, "", kNoItems, true, kWholeNumber, nullptr},
        {"Edit7", Edit, 368, 64, 41, 21, "", kNoItems, true, kNonNegativeReal, nullptr},
        {"Edit9", Edit, 184, 96, 57, 21, "", kNoItems, true, "Reálné číslo", nullptr},
        {"ComboBox1", ComboBox, 440, 32, 41, 21, "N", kLatitudeHemispheres, true, kNorthSouth,
         nullptr},
        {"ComboBox2", ComboBox, 440, 64, 41, 21, "E", kLongitudeHemispheres, true, kEastWest,
         nullptr},
        // Commands; Tab skips BitBtn1.
        {"Button1", Button, 144, 136, 75, 25, "&Přepočítat", kNoItems, true, nullptr, nullptr},
        {"Button3", Button, 256, 136, 75, 25, "&Uložit", kNoItems, true, nullptr, nullptr},
        {"BitBtn1", CloseButton, 368, 136, 75, 25, "&Konec", kNoItems, false, nullptr, nullptr},
        // Results, in their tab order; focused by the mouse only.
        {"Edit8", ReadOnlyEdit, 128, 200, 81, 21, "", kNoItems, false, kEastWest, nullptr},
        {"Edit10", ReadOnlyEdit, 232, 200, 57, 21, "", kNoItems, false, nullptr, nullptr},
        {"Edit2", ReadOnlyEdit, 24, 200, 81, 21, "", kNoItems, false, kNorthSouth, nullptr},
        {"Edit11", ReadOnlyEdit, 416, 200, 65, 21, "", kNoItems, false, nullptr, nullptr},
        {"Edit12", ReadOnlyEdit, 336, 200, 65, 21, "", kNoItems, false, nullptr, nullptr},
        // Labels: they size themselves to their text and take no focus.
        {"Label2", Label, 0, 8, 113, 17, "Poloha ve WGS-84", kNoItems, false, nullptr,
         &kHeadingFont},
        {"Label4", Label, 25, 33, 100, 18, "Zeměpisná šířka", kNoItems, false, nullptr,
         &kRowTitleFont},
        {"Label5", Label, 136, 35, 34, 13, "Stupně", kNoItems, false, nullptr, nullptr},
        {"Label1", Label, 232, 35, 31, 13, "Minuty", kNoItems, false, nullptr, nullptr},
        {"Label6", Label, 320, 35, 33, 13, "Vteřiny", kNoItems, false, nullptr, nullptr},
        {"Label7", Label, 25, 65, 105, 18, "Zeměpisná délka", kNoItems, false, nullptr,
         &kRowTitleFont},
        {"Label8", Label, 136, 67, 34, 13, "Stupně", kNoItems, false, nullptr, nullptr},
        {"Label9", Label, 232, 67, 31, 13, "Minuty", kNoItems, false, nullptr, nullptr},
        {"Label10", Label, 320, 67, 33, 13, "Vteřiny", kNoItems, false, nullptr, nullptr},
        {"Label13", Label, 25, 96, 138, 16, "Elipsoidická výška [m] ", kNoItems, false, nullptr,
         &kRowTitleFont},
        {"Label3", Label, 0, 144, 102, 17, "Poloha v S-JTSK", kNoItems, false, nullptr,
         &kHeadingFont},
        {"Label11", Label, 24, 176, 79, 13, "Zeměpisná šířka", kNoItems, false, nullptr, nullptr},
        {"Label12", Label, 128, 176, 81, 13, "Zeměpisná délka", kNoItems, false, nullptr, nullptr},
        {"Label14", Label, 224, 176, 76, 13, "Elips. výška [m] ", kNoItems, false, nullptr,
         nullptr},
        {"Label16", Label, 360, 176, 27, 13, "Y [m] ", kNoItems, false, nullptr, nullptr},
        {"Label15", Label, 440, 176, 27, 13, "X [m] ", kNoItems, false, nullptr, nullptr},
        {"Label17", Label, 72, 240, 370, 13,
         "Přepočet souřadnic WGS-84 do S-JTSK, Bessel a Křovák, verze 1.0", kNoItems, false,
         nullptr, nullptr},
};

// In the order of InputField and ResultField.
constexpr Control kInputControls[kInputFieldCount] = {
        Control::Edit1, Control::Edit3, Control::Edit4,     Control::ComboBox1, Control::Edit5,
        Control::Edit6, Control::Edit7, Control::ComboBox2, Control::Edit9};
// On the window Edit12 (left 336) stands under the Y label and Edit11 (left 416) under the X
// label, so the plane coordinates read Y, X there although X comes first in ResultField.
constexpr Control kResultControls[kResultFieldCount] = {
        Control::Edit11, Control::Edit12, Control::Edit2, Control::Edit8, Control::Edit10};

} // namespace

const ControlDescription &Describe(Control control)
{
    // There is no search and no range check: an entry's position is its identity. Entries swapped
    // in kControls would still compile and describe the wrong controls, so the table and the enum
    // have to change together.
    return kControls[Index(control)];
}

std::span<const ControlDescription, kControlCount> Controls()
{
    return kControls;
}

// A table is needed because the two orders differ: among the fields a hemisphere follows its
// seconds, while among the controls both hemisphere boxes follow the height.
Control ControlOf(InputField field)
{
    return kInputControls[Index(field)];
}

Control ControlOf(ResultField field)
{
    return kResultControls[Index(field)];
}

bool IsInput(Control control)
{
    return std::ranges::find(kInputControls, control) != std::end(kInputControls);
}

// The position in kInputControls is the field's value: ComboBox1 is found at 3, which is
// LatitudeHemisphere. Call it only where IsInput holds; for another control the search ends at 9,
// which names no field and lies past the end of InputTexts.
InputField InputOf(Control control)
{
    const auto found = std::ranges::find(kInputControls, control);
    return static_cast<InputField>(found - std::begin(kInputControls));
}

bool IsButton(Control control)
{
    const ControlKind kind = Describe(control).kind;
    return kind == Button || kind == CloseButton;
}

bool TakesFocus(Control control)
{
    // Has to agree with the order of Control, where the labels come last: NextFocus relies on
    // kFocusableControlCount instead of asking here.
    return Describe(control).kind != Label;
}

// Adding half the divisor before the division does the rounding: at 144 dpi, 11 * 144 + 48 = 1632,
// and 1632 / 96 = 17, where the exact value is 16.5.
int WindowFontHeight(int screenDpi)
{
    // Rounded to the nearest pixel, as the system's MulDiv rounds.
    return (kWindowFont.height_px * screenDpi + kForm1.pixelsPerInch / 2) / kForm1.pixelsPerInch;
}

int ScaledPixels(int designPixels, int textHeight_px)
{
    // n * textHeight / 13 rounded half away from zero, as the system's
    // MulDiv rounds; the sizes here are never negative.
    const int numerator = designPixels * textHeight_px;
    // The divisor 13 is odd, so no exact half occurs and adding 6 is enough: 33 pixels at a text
    // height of 16 give (528 + 6) / 13 = 41, for an exact 40.6.
    return (numerator + kForm1.textHeight_px / 2) / kForm1.textHeight_px;
}

// Takes the furthest right and bottom edges separately, so different controls may set them: the
// width is 481, from ComboBox1 (440 + 41) among others, and the height 253, from Label17 (240 +
// 13). The origin counts as covered, since both start at 0.
Extent DesignExtent()
{
    Extent extent {0, 0};
    for (const ControlDescription &control : kControls) {
        extent.width = std::max(extent.width, control.left + control.width);
        extent.height = std::max(extent.height, control.top + control.height);
    }
    return extent;
}

// A 600 by 400 dialog on a 1920 by 1080 screen goes to (660, 226). A dialog larger than the screen
// gets negative coordinates; nothing is clamped.
Point SaveDialogPlace(int screenWidth, int screenHeight, int dialogWidth, int dialogHeight)
{
    return {(screenWidth - dialogWidth) / 2, (screenHeight - dialogHeight) / 3};
}

std::string StartFailureText(std::string_view message)
{
    return ErrorBoxText("Program nelze spustit: " + std::string(message));
}
