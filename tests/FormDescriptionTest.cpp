// The form's description as both windows build it: the controls each field
// is shown in, the eleven hints, the tab stops, the scaling rule, the save
// dialog's place and the start-failure text.
#include "FormDescription.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(FormDescription, EveryFieldHasItsOwnControlOfTheRightKind)
{
    // Shared by both loops, so a control given to an input and also to a result is caught, not
    // just a repeat within one kind.
    std::set<Control> seen;
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        const Control control = ControlOf(static_cast<InputField>(i));
        EXPECT_TRUE(seen.insert(control).second) << Describe(control).name;
        EXPECT_TRUE(IsInput(control));
        // InputOf has to undo ControlOf, or an edit in a control would be credited to another
        // field.
        EXPECT_EQ(InputOf(control), static_cast<InputField>(i));
        const ControlKind kind = Describe(control).kind;
        EXPECT_TRUE(kind == ControlKind::Edit || kind == ControlKind::ComboBox);
    }
    for (std::size_t i = 0; i < kResultFieldCount; ++i) {
        const Control control = ControlOf(static_cast<ResultField>(i));
        EXPECT_TRUE(seen.insert(control).second) << Describe(control).name;
        EXPECT_EQ(Describe(control).kind, ControlKind::ReadOnlyEdit);
        EXPECT_FALSE(Describe(control).tabStop);
    }
    // The loops would still pass if two fields of one kind swapped controls; these names pin the
    // actual pairing.
    EXPECT_STREQ(Describe(ControlOf(InputField::LatitudeHemisphere)).name, "ComboBox1");
    EXPECT_STREQ(Describe(ControlOf(ResultField::PlaneY)).name, "Edit12");
}

// The order of the enumeration carries meaning: a control inserted among the labels that takes
// focus, or a label placed before them, breaks the comparison with the count.
TEST(FormDescription, FocusableControlsFirstThenLabels)
{
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        EXPECT_EQ(TakesFocus(control), i < kFocusableControlCount) << Describe(control).name;
    }
    // Taking focus and being a tab stop are separate: Tab passes this button by, although it can
    // hold the focus.
    EXPECT_FALSE(Describe(Control::BitBtn1).tabStop);
    EXPECT_TRUE(IsButton(Control::BitBtn1));
    EXPECT_FALSE(IsButton(Control::Edit1));
}

TEST(FormDescription, ElevenHints)
{
    std::set<std::string> hinted;
    for (const ControlDescription &control : Controls()) {
        if (control.hint != nullptr)
            hinted.insert(control.name);
    }
    // Comparing the whole set catches a hint that is missing and one that was added; a null hint
    // means none.
    EXPECT_EQ(hinted,
              (std::set<std::string> {"Edit1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9",
                                      "ComboBox1", "ComboBox2", "Edit2", "Edit8"}));
    EXPECT_STREQ(Describe(Control::Edit1).hint, "Nezáporné celé číslo");
}

TEST(FormDescription, ScalingByTheTextHeight)
{
    // A text height of 13 is the design size and leaves lengths unchanged; 26 doubles them.
    EXPECT_EQ(ScaledPixels(184, 13), 184);
    EXPECT_EQ(ScaledPixels(184, 26), 368);
    // 21 * 16 / 13 = 25.85, 33 * 12 / 13 = 30.46: to the nearest pixel.
    EXPECT_EQ(ScaledPixels(21, 16), 26);
    EXPECT_EQ(ScaledPixels(33, 12), 30);
    // The heights follow 11 * dpi / 96 to the nearest pixel: 120 gives 13.75, so 14, and 144 gives
    // 16.5, so 17.
    EXPECT_EQ(WindowFontHeight(96), 11);
    EXPECT_EQ(WindowFontHeight(120), 14);
    EXPECT_EQ(WindowFontHeight(144), 17);
}

TEST(FormDescription, ExtentOfTheDesignedControls)
{
    const Extent extent = DesignExtent();
    EXPECT_EQ(extent.width, 481);  // ComboBox1 ends at 440 + 41
    EXPECT_EQ(extent.height, 253); // Label17 ends at 240 + 13
}

TEST(FormDescription, SaveDialogCentredWithAThirdAbove)
{
    // Across, (1024 - 433) / 2 = 295.5; down, (768 - 301) / 3 = 155.67. Both lose their fraction,
    // unlike the scaled lengths, which are rounded.
    const Point place = SaveDialogPlace(1024, 768, 433, 301);
    EXPECT_EQ(place.x, 295);
    EXPECT_EQ(place.y, 155);
}

TEST(FormDescription, StartFailureTextEndsWithAFullStop)
{
    // The reason is passed without a full stop; the function adds it along with the opening words.
    EXPECT_EQ(StartFailureText("the window cannot be created"),
              "Program nelze spustit: the window cannot be created.");
}

} // namespace
