// What the window does with the events its view reports: which handler a
// button or a key runs, how a failed handler shows, which button is active,
// when entering a control converts, what an edited input holds, and how the
// results file is asked for and written. A view of any toolkit implements
// FormPort over its controls, translates its toolkit's events into calls of
// a FormController and draws what the controller asks for.
#pragma once

#include "FormView.h"
#include "KeyboardRules.h"

#include <optional>
#include <string>

class FormPort : public FormView
{
public:
    // The window's handlers; each throws its failure.
    virtual void Button1Click() = 0;
    virtual void zmena1() = 0;
    virtual void save() = 0;

    // Shows a failed handler's message in the application's error box and
    // returns once the box is closed.
    virtual void ShowFailure(const std::string &message) = 0;
    // Asks for the results file's name, in the system's encoding of file
    // names; nothing when the user cancels.
    virtual std::optional<std::string> AskResultsFileName() = 0;
    virtual void CloseWindow() = 0;
    // Presses a button from the keyboard; its click is reported back to
    // FormController::ButtonClicked as a click of the mouse is.
    virtual void PressButton(Control button) = 0;
    // Gives a control the focus as the keyboard does, backwards (Shift+Tab,
    // Left, Up) or forwards.
    virtual void FocusByKeyboard(Control control, bool backwards) = 0;
    // Draws `active` with the default frame and the other buttons without.
    virtual void ShowActiveButton(Control active) = 0;
    // Replaces a typed text with the one the input holds (FieldText.h),
    // keeping the caret where it was as far as the text reaches.
    virtual void ShowHeldInput(InputField field, const std::string &held) = 0;
};

class FormController
{
public:
    explicit FormController(FormPort &port) : port_(port) { }

    // Runs a handler; a failure shows in the error box and the window goes
    // on.
    void Run(void (FormPort::*handler)());

    // A button clicked: Button1 converts, Button3 saves, BitBtn1 closes.
    void ButtonClicked(Control button);

    // An input's text changed by the user: a character the field cannot
    // hold becomes "?", then the results are emptied (zmena1).
    void InputEdited(Control input);

    // A key on its way to the focused control. KeyTaken tells whether the
    // window's rules take it; KeyPressed also does what they say and gives
    // the same answer.
    static bool KeyTaken(const KeyPress &press, Control focused, bool listOpen);
    bool KeyPressed(const KeyPress &press, Control focused, bool listOpen);

    // A control gained the focus, from another control of the window or
    // back from a box, a dialog or another program. The active button
    // follows the focus; entering the default button from another control
    // converts.
    void FocusGained(Control control, bool fromAnotherControl);

    // The control that had the focus last, if any has had it.
    std::optional<Control> LastFocused() const { return lastFocused_; }
    // The button drawn with the default frame.
    Control ActiveButton() const { return shownActive_.value_or(kDefaultButton); }

private:
    FormPort &port_;
    std::optional<Control> lastFocused_;
    std::optional<Control> shownActive_;
};

// The save command: asks for a file name and writes the results file there
// (ResultsFile.h); nothing when the user cancels.
void SaveResultsAs(FormPort &port);
