/*
 * Holds the window's components in one constant table and finds rows in it by name. An input or
 * result field is first turned into a component name through a small array indexed by the field,
 * and that name is then looked up in the table. This keeps the order of the fields independent of
 * the tab order. The table lives as long as the program, so the references and the span handed out
 * stay valid.
 */
#include "Layout.h"

#include <cstring>
#include <stdexcept>

namespace {

using enum ComponentKind;

// Hints shared by several rows, so that fields with the same rule show the same words.
constexpr const char *kWholeNumber = "Nezáporné celé číslo";
constexpr const char *kNonNegativeReal = "Nezáporné reálné číslo";
// Used both for the box where the hemisphere is chosen and for the read-only result, as is the
// next one.
constexpr const char *kNorthSouth = "N sever, S jih";
constexpr const char *kEastWest = "E východ, W západ";

// The rows with a tab place stand at the index equal to that place, 0 to 16, and the labels follow
// with -1; a row inserted among the first ones means renumbering those after it. Places and sizes
// are unscaled: Edit1 runs from 184 to 217 across and from 32 to 53 down. A tab place does not
// make a tab stop: BitBtn1 has place 11 but is no stop.
constexpr Component kComponents[] = {
        // Inputs, in tab order.
        {"Edit1", Edit, 184, 32, 33, 21, "", 0, true, kWholeNumber, LabelFont::Window},
        {"Edit3", Edit, 276, 32, 29, 21, "", 1, true, kWholeNumber, LabelFont::Window},
        {"Edit4", Edit, 368, 32, 41, 21, "", 2, true, kNonNegativeReal, LabelFont::Window},
        {"Edit5", Edit, 184, 64, 33, 21, "", 3, true, kWholeNumber, LabelFont::Window},
        {"Edit6", Edit, 276, 64, 29, 21, "", 4, true, kWholeNumber, LabelFont::Window},
        {"Edit7", Edit, 368, 64, 41, 21, "", 5, true, kNonNegativeReal, LabelFont::Window},
        {"Edit9", Edit, 184, 96, 57, 21, "", 6, true, "Reálné číslo", LabelFont::Window},
        {"ComboBox1", ComboBox, 440, 32, 41, 21, "N", 7, true, kNorthSouth, LabelFont::Window},
        {"ComboBox2", ComboBox, 440, 64, 41, 21, "E", 8, true, kEastWest, LabelFont::Window},
        // Commands.
        {"Button1", Button, 144, 136, 75, 25, "&Přepočítat", 9, true, nullptr, LabelFont::Window},
        {"Button3", Button, 256, 136, 75, 25, "&Uložit", 10, true, nullptr, LabelFont::Window},
        {"BitBtn1", CloseButton, 368, 136, 75, 25, "&Konec", 11, false, nullptr, LabelFont::Window},
        // Results: focused only by the mouse.
        {"Edit8", ReadOnlyEdit, 128, 200, 81, 21, "", 12, false, kEastWest, LabelFont::Window},
        {"Edit10", ReadOnlyEdit, 232, 200, 57, 21, "", 13, false, nullptr, LabelFont::Window},
        {"Edit2", ReadOnlyEdit, 24, 200, 81, 21, "", 14, false, kNorthSouth, LabelFont::Window},
        {"Edit11", ReadOnlyEdit, 416, 200, 65, 21, "", 15, false, nullptr, LabelFont::Window},
        {"Edit12", ReadOnlyEdit, 336, 200, 65, 21, "", 16, false, nullptr, LabelFont::Window},
        // Labels.
        {"Label2", Label, 0, 8, 113, 17, "Poloha ve WGS-84", -1, false, nullptr,
         LabelFont::Heading},
        {"Label4", Label, 25, 33, 100, 18, "Zeměpisná šířka", -1, false, nullptr,
         LabelFont::RowTitle},
        {"Label5", Label, 136, 35, 34, 13, "Stupně", -1, false, nullptr, LabelFont::Window},
        {"Label1", Label, 232, 35, 31, 13, "Minuty", -1, false, nullptr, LabelFont::Window},
        {"Label6", Label, 320, 35, 33, 13, "Vteřiny", -1, false, nullptr, LabelFont::Window},
        {"Label7", Label, 25, 65, 105, 18, "Zeměpisná délka", -1, false, nullptr,
         LabelFont::RowTitle},
        {"Label8", Label, 136, 67, 34, 13, "Stupně", -1, false, nullptr, LabelFont::Window},
        {"Label9", Label, 232, 67, 31, 13, "Minuty", -1, false, nullptr, LabelFont::Window},
        {"Label10", Label, 320, 67, 33, 13, "Vteřiny", -1, false, nullptr, LabelFont::Window},
        {"Label13", Label, 25, 96, 138, 16, "Elipsoidická výška [m] ", -1, false, nullptr,
         LabelFont::RowTitle},
        {"Label3", Label, 0, 144, 102, 17, "Poloha v S-JTSK", -1, false, nullptr,
         LabelFont::Heading},
        {"Label11", Label, 24, 176, 79, 13, "Zeměpisná šířka", -1, false, nullptr,
         LabelFont::Window},
        {"Label12", Label, 128, 176, 81, 13, "Zeměpisná délka", -1, false, nullptr,
         LabelFont::Window},
        {"Label14", Label, 224, 176, 76, 13, "Elips. výška [m] ", -1, false, nullptr,
         LabelFont::Window},
        {"Label16", Label, 360, 176, 27, 13, "Y [m] ", -1, false, nullptr, LabelFont::Window},
        {"Label15", Label, 440, 176, 27, 13, "X [m] ", -1, false, nullptr, LabelFont::Window},
        {"Label17", Label, 72, 240, 370, 13,
         "Přepočet souřadnic WGS-84 do S-JTSK, Bessel a Křovák, verze 1.0", -1, false, nullptr,
         LabelFont::Window},
};

// In the order of InputField, which is not the tab order: index 3 gives ComboBox1, whose tab place
// is 7. A change in the enumeration's order must be made here too.
constexpr const char *kInputNames[kInputFieldCount] = {
        "Edit1", "Edit3", "Edit4", "ComboBox1", "Edit5", "Edit6", "Edit7", "ComboBox2", "Edit9"};
// In the order of ResultField. Edit11 stands under the label for X and Edit12 under the one for Y,
// so the first two run against their left-to-right order in the window.
constexpr const char *kResultNames[kResultFieldCount] = {"Edit11", "Edit12", "Edit2", "Edit8",
                                                         "Edit10"};

} // namespace

std::span<const Component> Components()
{
    return kComponents;
}

// Compares the exact name, case included, and returns the first match, so names in the table must
// be unique. The name must not be null.
const Component &ComponentNamed(const char *name)
{
    for (const Component &component : kComponents) {
        if (std::strcmp(component.name, name) == 0)
            return component;
    }
    // An unknown name is a mistake in the program, not in the user's input, hence a logic_error.
    throw std::logic_error(std::string("no component ") + name);
}

const Component &ComponentOf(InputField field)
{
    // The field's index is not checked, so the field must be a real one, below kInputFieldCount. A
    // name misspelt in the array shows up only here, as the exception from ComponentNamed.
    return ComponentNamed(kInputNames[Index(field)]);
}

const Component &ComponentOf(ResultField field)
{
    return ComponentNamed(kResultNames[Index(field)]);
}
