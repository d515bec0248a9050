// The window's keyboard and focus rules with no window: what each key does
// in each kind of control, the Tab cycle both ways, the arrow keys on
// buttons, the accelerators, and when entering Button1 converts. The rows
// follow the window's documented behaviour; the real windows are driven
// through the same cases by the behaviour table of the window tests.
#include "KeyboardRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum Control;

// One row of the table: a key press, the control that has the focus when it comes, whether that
// control's list is dropped down, and the answer OnKey must give. The name ends up in the test's
// name, so it has to be unique and free of spaces and punctuation.
struct KeyCase
{
    const char *name;
    KeyPress press;
    Control focused;
    // True in two rows, both for a box: with the list open, Enter and Esc are passed on to the
    // box. With the list closed, Enter in a box clicks Button1.
    bool listOpen;
    KeyOutcome outcome;
};

// Aggregate initialization leaves the other members at their defaults, so the press carries no
// letter and no modifier.
constexpr KeyPress Plain(Key key)
{
    return {key};
}

// The three flags are Shift, Ctrl and Alt in that order. The rows written out by hand rely on it
// too: {Key::Tab, 0, true} is Shift+Tab and {Key::Letter, 'P', false, true, true} is Ctrl+Alt+P.
constexpr KeyPress Alt(char letter)
{
    return {Key::Letter, letter, false, false, true};
}

constexpr KeyPress Letter(char letter)
{
    return {Key::Letter, letter};
}

constexpr KeyOutcome Click(Control button)
{
    return {WindowAction::Click, button};
}

constexpr KeyOutcome Focus(Control control)
{
    return {WindowAction::MoveFocus, control};
}

// This outcome and the next name no target, and the table's test does not look at one for them.
constexpr KeyOutcome kPassOn {WindowAction::PassOn};
constexpr KeyOutcome kSwallow {WindowAction::Swallow};

class OnKeyTable : public testing::TestWithParam<KeyCase>
{
};

TEST_P(OnKeyTable, GivesTheWindowsAction)
{
    const KeyCase &c = GetParam();
    const KeyOutcome outcome = OnKey(c.press, c.focused, c.listOpen);
    EXPECT_EQ(outcome.action, c.outcome.action);
    // A target has a meaning only when a button is clicked or the focus moves. Comparing it for
    // the other actions would tie the test to whatever OnKey happens to leave there.
    if (c.outcome.action == WindowAction::Click || c.outcome.action == WindowAction::MoveFocus) {
        EXPECT_EQ(outcome.target, c.outcome.target);
    }
}

// Many rows are one half of a pair in which a single condition changes the answer: K is text in
// ComboBox1 but clicks BitBtn1 from Button3, Alt+P clicks Button1 but Ctrl+Alt+P is passed on, and
// Right moves on from Button3 but stays with Edit1. Whoever changes a rule should look at both
// halves.
const KeyCase kKeyCases[] = {
        // Enter clicks the active button: Button1 unless a button has the focus.
        {"EnterInAnEditConverts", Plain(Key::Enter), Edit4, false, Click(Button1)},
        {"EnterInAResultConverts", Plain(Key::Enter), Edit11, false, Click(Button1)},
        {"EnterInAClosedBoxConverts", Plain(Key::Enter), ComboBox2, false, Click(Button1)},
        {"EnterInAnOpenListOnlyClosesIt", Plain(Key::Enter), ComboBox1, true, kPassOn},
        {"EnterOnButton3Saves", Plain(Key::Enter), Button3, false, Click(Button3)},
        {"EnterOnBitBtn1Closes", Plain(Key::Enter), BitBtn1, false, Click(BitBtn1)},
        {"ShiftEnterDoesNothing", {Key::Enter, 0, true}, Edit1, false, kSwallow},
        {"CtrlEnterDoesNothing", {Key::Enter, 0, false, true}, Edit1, false, kSwallow},
        // Esc: no button cancels.
        {"EscInAnEditDoesNothing", Plain(Key::Escape), Edit1, false, kSwallow},
        {"EscOnAButtonDoesNothing", Plain(Key::Escape), Button3, false, kSwallow},
        {"EscInAnOpenListOnlyClosesIt", Plain(Key::Escape), ComboBox2, true, kPassOn},
        // Accelerators, compared without regard to case.
        {"AltPConvertsFromAnEdit", Alt('P'), Edit5, false, Click(Button1)},
        {"AltLowerPConverts", Alt('p'), Edit5, false, Click(Button1)},
        {"AltUSavesFromABox", Alt('U'), ComboBox1, false, Click(Button3)},
        {"AltKClosesFromAResult", Alt('K'), Edit2, false, Click(BitBtn1)},
        {"AltOtherLetterIsNotTaken", Alt('X'), Edit1, false, kPassOn},
        {"CtrlAltPIsNotAnAccelerator",
         {Key::Letter, 'P', false, true, true},
         Edit1,
         false,
         kPassOn},
        {"PlainLetterIsTextInAnEdit", Letter('P'), Edit1, false, kPassOn},
        {"PlainLetterIsTextInABox", Letter('K'), ComboBox1, false, kPassOn},
        {"PlainLetterOnAButtonClicks", Letter('u'), Button1, false, Click(Button3)},
        {"PlainKOnButton3Closes", Letter('K'), Button3, false, Click(BitBtn1)},
        // Tab through the tab stops; the hemisphere boxes after the height.
        {"TabFromEdit4GoesToEdit5", Plain(Key::Tab), Edit4, false, Focus(Edit5)},
        {"TabFromEdit9GoesToComboBox1", Plain(Key::Tab), Edit9, false, Focus(ComboBox1)},
        {"TabFromComboBox2GoesToButton1", Plain(Key::Tab), ComboBox2, false, Focus(Button1)},
        {"TabFromButton3WrapsToEdit1", Plain(Key::Tab), Button3, false, Focus(Edit1)},
        {"TabFromAResultGoesOn", Plain(Key::Tab), Edit8, false, Focus(Edit1)},
        {"ShiftTabFromButton3GoesToButton1", {Key::Tab, 0, true}, Button3, false, Focus(Button1)},
        {"ShiftTabFromEdit1WrapsToButton3", {Key::Tab, 0, true}, Edit1, false, Focus(Button3)},
        {"CtrlTabIsNotAMove", {Key::Tab, 0, false, true}, Edit1, false, kPassOn},
        {"AltTabIsNotAMove", {Key::Tab, 0, false, false, true}, Edit1, false, kPassOn},
        // Arrows on buttons walk every focusable control; in fields they
        // are the field's.
        {"RightFromButton3ReachesBitBtn1", Plain(Key::Right), Button3, false, Focus(BitBtn1)},
        {"DownFromBitBtn1ReachesEdit8", Plain(Key::Down), BitBtn1, false, Focus(Edit8)},
        {"LeftFromButton1ReachesComboBox2", Plain(Key::Left), Button1, false, Focus(ComboBox2)},
        {"UpFromButton3ReachesButton1", Plain(Key::Up), Button3, false, Focus(Button1)},
        {"ArrowInAnEditIsTheEdits", Plain(Key::Right), Edit1, false, kPassOn},
        {"ArrowInABoxIsTheBoxs", Plain(Key::Down), ComboBox1, false, kPassOn},
        {"OtherKeysAreTheControls", Plain(Key::Other), Button1, false, kPassOn},
};

// The lambda puts the row's name in place of GoogleTest's running number, so a failure names the
// case that broke.
INSTANTIATE_TEST_SUITE_P(Keys, OnKeyTable, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase> &row) {
                             return std::string(row.param.name);
                         });

// Returns the names of the controls met by repeated NextFocus calls, start first, up to but
// without the return to start.
std::vector<std::string> Cycle(Control start, bool forward, Through through)
{
    std::vector<std::string> names;
    Control at = start;
    // The body has to run once before the check, because at equals start at the outset. The size
    // limit ends a walk that never comes back to start: it stops at kControlCount + 1 names, so
    // the caller's comparison fails instead of the test hanging.
    do {
        names.emplace_back(Describe(at).name);
        at = NextFocus(at, forward, through);
    } while (at != start && names.size() <= kControlCount);
    return names;
}

TEST(KeyboardRules, TabCycleBothWays)
{
    const std::vector<std::string> forward {"Edit1",     "Edit3",   "Edit4",  "Edit5",
                                            "Edit6",     "Edit7",   "Edit9",  "ComboBox1",
                                            "ComboBox2", "Button1", "Button3"};
    EXPECT_EQ(Cycle(Edit1, true, Through::TabStops), forward);
    // Going backward also starts at Edit1, so a plain reversal would put it last. The range stops
    // one short of rend() to drop Edit1, and the insertion puts it in front: Edit1, Button3,
    // Button1, ComboBox2 and so on down to Edit3.
    std::vector<std::string> backward(forward.rbegin(), forward.rend() - 1);
    backward.insert(backward.begin(), "Edit1");
    EXPECT_EQ(Cycle(Edit1, false, Through::TabStops), backward);
}

TEST(KeyboardRules, ArrowCycleReachesEveryFocusableControlButNoLabel)
{
    const std::vector<std::string> cycle = Cycle(Button1, true, Through::EveryFocusable);
    // The count shows that the walk closes after the expected number of controls; the positions
    // below show that BitBtn1 and Edit8, which the Tab cycle leaves out, are among them.
    EXPECT_EQ(cycle.size(), kFocusableControlCount);
    EXPECT_EQ(cycle.at(2), "BitBtn1");
    EXPECT_EQ(cycle.at(3), "Edit8");
    for (const std::string &name : cycle)
        EXPECT_EQ(name.find("Label"), std::string::npos) << name;
}

TEST(KeyboardRules, ActiveButtonFollowsTheFocus)
{
    // With no focused control the answer is the same as for a field or a box: Button1.
    EXPECT_EQ(ActiveButton(std::nullopt), Button1);
    EXPECT_EQ(ActiveButton(Edit7), Button1);
    EXPECT_EQ(ActiveButton(ComboBox1), Button1);
    EXPECT_EQ(ActiveButton(Button3), Button3);
    EXPECT_EQ(ActiveButton(BitBtn1), BitBtn1);
}

// The first argument is the control that had the focus before, the second the one that gets it
// now. Only a known control other than Button1 followed by Button1 converts.
TEST(KeyboardRules, EnteringButton1FromAnotherControlConverts)
{
    EXPECT_TRUE(EnteringConverts(ComboBox2, Button1));
    EXPECT_TRUE(EnteringConverts(Button3, Button1));
    EXPECT_TRUE(EnteringConverts(Edit11, Button1));
    // Regaining the focus after a box or another program is no entering.
    EXPECT_FALSE(EnteringConverts(std::nullopt, Button1));
    EXPECT_FALSE(EnteringConverts(Button1, Button1));
    EXPECT_FALSE(EnteringConverts(Edit9, Button3));
    EXPECT_FALSE(EnteringConverts(Button1, BitBtn1));
}

} // namespace
