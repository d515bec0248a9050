// The window's controller over a port that records what it is asked to do:
// which handler a click or a key runs, a failing handler shown in the error
// box, the held text of an edited input, the active button following the
// focus, entering Button1 converting, and the save command's file name.
#include "FormController.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Stands in for the window: field texts live in plain arrays, and commands, boxes and focus moves
// are appended to one list, so a test can check their order as well as their presence. The
// controller calls the port, and save() leads back into it through SaveResultsAs, which asks for
// the file name. Reading or setting a field text leaves no entry in the list.
class RecordingPort : public FormPort
{
public:
    std::string InputText(InputField field) const override { return inputs[Index(field)]; }
    void SetInputText(InputField field, std::string_view text) override
    {
        inputs[Index(field)] = text;
    }
    std::string ResultText(ResultField field) const override { return results[Index(field)]; }
    void SetResultText(ResultField field, std::string_view text) override
    {
        results[Index(field)] = text;
    }

    void Button1Click() override { Handler("Button1Click"); }
    void zmena1() override { Handler("zmena1"); }
    void save() override
    {
        // Comes first so that a failure set by the test leaves save() before any file name is
        // asked for.
        Handler("save");
        SaveResultsAs(*this);
    }

    void ShowFailure(const std::string &message) override { calls.push_back("box " + message); }
    std::optional<std::string> AskResultsFileName() override
    {
        calls.push_back("ask");
        // Without a value this is the cancelled dialog, which is the state each test starts in.
        return chosenPath;
    }
    void CloseWindow() override { calls.push_back("close"); }
    void PressButton(Control button) override
    {
        calls.push_back(std::string("press ") + Describe(button).name);
    }
    void FocusByKeyboard(Control control, bool backwards) override
    {
        calls.push_back(std::string("focus ") + Describe(control).name +
                        (backwards ? " back" : " forward"));
    }
    void ShowActiveButton(Control active) override
    {
        calls.push_back(std::string("active ") + Describe(active).name);
    }
    void ShowHeldInput(InputField field, const std::string &held) override
    {
        calls.push_back("held " + held);
        // Stored as well as recorded, so that the input then reads back as the held text, as it
        // would in a window.
        inputs[Index(field)] = held;
    }

    InputTexts inputs;
    ResultTexts results;
    std::vector<std::string> calls;
    std::string failure; // the message the next handler throws, if any
    std::optional<std::string> chosenPath;

private:
    // The name is recorded before the throw, so a failing handler still shows in the list as
    // having run.
    void Handler(const std::string &name)
    {
        calls.push_back(name);
        // The exchange empties the message while throwing it: one setting fails one handler, and
        // the next runs normally.
        if (!failure.empty())
            throw std::runtime_error(std::exchange(failure, {}));
    }
};

class FormControllerTest : public testing::Test
{
protected:
    // Declared before the controller because members are initialised in this order and the
    // controller is built on the port.
    RecordingPort port;
    FormController controller {port};
};

using Calls = std::vector<std::string>;

TEST_F(FormControllerTest, EachButtonRunsItsCommand)
{
    controller.ButtonClicked(Control::Button1);
    controller.ButtonClicked(Control::BitBtn1);
    controller.ButtonClicked(Control::Button3);
    EXPECT_EQ(port.calls, (Calls {"Button1Click", "close", "save", "ask"}));
}

// The second click shows both that the exception stopped at the controller and that later commands
// still run.
TEST_F(FormControllerTest, FailingHandlerShowsItsMessageAndTheWindowGoesOn)
{
    port.failure = "Disk full";
    controller.ButtonClicked(Control::Button1);
    controller.ButtonClicked(Control::Button1);
    EXPECT_EQ(port.calls, (Calls {"Button1Click", "box Disk full", "Button1Click"}));
}

// The two bytes D0 96 are one UTF-8 character that Windows-1250 lacks, so they become a single
// "?". The text "300" is held as typed, so the second edit goes straight to zmena1 with no "held"
// entry.
TEST_F(FormControllerTest, EditedInputShowsWhatItHoldsBeforeTheResultsEmpty)
{
    port.inputs[Index(InputField::LatitudeHemisphere)] = "\xD0\x96N";
    controller.InputEdited(Control::ComboBox1);
    port.inputs[Index(InputField::Height)] = "300";
    controller.InputEdited(Control::Edit9);
    EXPECT_EQ(port.calls, (Calls {"held ?N", "zmena1", "zmena1"}));
    EXPECT_EQ(port.inputs[Index(InputField::LatitudeHemisphere)], "?N");
}

TEST_F(FormControllerTest, KeysDoWhatTheRulesSay)
{
    struct Case
    {
        KeyPress press;
        Control focused;
        bool listOpen;
        bool taken; // false: the key passes on to the control
        Calls calls;
    };
    // Enter presses the focused button, or Button1 from an edit, but an open list keeps the key
    // for itself. The third member of the key press turns Tab backwards. Escape is taken although
    // it does nothing, so the control never sees it.
    const Case cases[] = {
            {{Key::Enter}, Control::Edit1, false, true, {"press Button1"}},
            {{Key::Enter}, Control::Button3, false, true, {"press Button3"}},
            {{Key::Enter}, Control::ComboBox1, true, false, {}},
            {{Key::Letter, 'A'}, Control::Edit1, false, false, {}},
            {{Key::Tab}, Control::Edit1, false, true, {"focus Edit3 forward"}},
            {{Key::Tab, 0, true}, Control::Edit3, false, true, {"focus Edit1 back"}},
            {{Key::Left}, Control::BitBtn1, false, true, {"focus Button3 back"}},
            {{Key::Down}, Control::Button3, false, true, {"focus BitBtn1 forward"}},
            {{Key::Escape}, Control::Edit1, false, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Describe(c.focused).name);
        // One port serves all the rows, so the calls of the row before must go first.
        port.calls.clear();
        EXPECT_EQ(controller.KeyPressed(c.press, c.focused, c.listOpen), c.taken);
        // This static query has no port to act through, yet must give the same answer as the call
        // that acts.
        EXPECT_EQ(FormController::KeyTaken(c.press, c.focused, c.listOpen), c.taken);
        EXPECT_EQ(port.calls, c.calls);
    }
}

// Four focus changes give three entries: Edit1 makes Button1 active, Edit3 keeps it so and draws
// nothing, Button3 takes over, and returning to Edit3 gives it back to Button1.
TEST_F(FormControllerTest, ActiveButtonFollowsTheFocusAndIsDrawnOnlyWhenItChanges)
{
    controller.FocusGained(Control::Edit1, false);
    controller.FocusGained(Control::Edit3, true);
    controller.FocusGained(Control::Button3, true);
    controller.FocusGained(Control::Edit3, true);
    EXPECT_EQ(port.calls, (Calls {"active Button1", "active Button3", "active Button1"}));
    EXPECT_EQ(controller.LastFocused(), Control::Edit3);
    EXPECT_EQ(controller.ActiveButton(), Control::Button1);
}

TEST_F(FormControllerTest, EnteringButton1FromAnotherControlConverts)
{
    // Edit9 has already made Button1 active, so entering the button adds only the conversion to
    // the list.
    controller.FocusGained(Control::Edit9, true);
    controller.FocusGained(Control::Button1, true);
    // Back from a box or another program: no move from a control.
    controller.FocusGained(Control::Button1, false);
    EXPECT_EQ(port.calls, (Calls {"active Button1", "Button1Click"}));
}

TEST_F(FormControllerTest, SaveWritesTheFileChosenAndNothingWhenCancelled)
{
    const ScratchFolder scratch("prepocet-controller");
    const std::filesystem::path path = scratch.path() / "vysledky.txt";
    // No path is chosen yet, so this click is the cancelled save.
    controller.ButtonClicked(Control::Button3);
    EXPECT_FALSE(std::filesystem::exists(path));

    port.chosenPath = path.string();
    controller.ButtonClicked(Control::Button3);
    std::ifstream in(path, std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(in), {});
    // Only the plain ASCII start of the file is compared; the inputs are empty here, and the
    // character after the next two spaces is already encoded in Windows-1250.
    EXPECT_EQ(written.substr(0, 16), "Poloha ve WGS-84");
    EXPECT_EQ(port.calls, (Calls {"save", "ask", "save", "ask"}));
}

} // namespace
