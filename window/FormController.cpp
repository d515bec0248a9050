/*
 * Routes a view's events to handlers that the view itself implements. Conversion, saving and
 * changes go through Run, which turns a thrown std::exception into an error box, so handlers can
 * just throw. FocusGained keeps two pieces of state, the control focused last and the button shown
 * as active, which the view reads back when it is activated or draws.
 */
#include "FormController.h"

#include "FieldText.h"
#include "ResultsFile.h"

#include <exception>

void FormController::Run(void (FormPort::*handler)())
{
    try {
        (port_.*handler)();
    } catch (const std::exception &failure) {
        port_.ShowFailure(failure.what());
    }
}

void FormController::ButtonClicked(Control button)
{
    switch (button) {
    case Control::Button1:
        Run(&FormPort::Button1Click);
        break;
    case Control::Button3:
        Run(&FormPort::save);
        break;
    case Control::BitBtn1:
        port_.CloseWindow();
        break;
    default:
        break;
    }
}

void FormController::InputEdited(Control input)
{
    const InputField field = InputOf(input);
    const std::string typed = port_.InputText(field);
    const std::string held = HeldFieldText(typed);
    if (held != typed)
        port_.ShowHeldInput(field, held);
    Run(&FormPort::zmena1);
}

bool FormController::KeyTaken(const KeyPress &press, Control focused, bool listOpen)
{
    return OnKey(press, focused, listOpen).action != WindowAction::PassOn;
}

bool FormController::KeyPressed(const KeyPress &press, Control focused, bool listOpen)
{
    const KeyOutcome outcome = OnKey(press, focused, listOpen);
    switch (outcome.action) {
    case WindowAction::PassOn:
        return false;
    case WindowAction::Click:
        port_.PressButton(outcome.target);
        break;
    case WindowAction::MoveFocus:
        port_.FocusByKeyboard(outcome.target,
                              press.shift || press.key == Key::Left || press.key == Key::Up);
        break;
    case WindowAction::Swallow:
        break;
    }
    return true;
}

void FormController::FocusGained(Control control, bool fromAnotherControl)
{
    // Read before lastFocused_ is overwritten; focus from outside the window has no previous
    // control, even though one is remembered.
    const std::optional<Control> previous = fromAnotherControl ? lastFocused_ : std::nullopt;
    lastFocused_ = control;
    const Control active = ::ActiveButton(control);
    if (shownActive_ != active) {
        // Set before the call, since the view asks ActiveButton() when it redraws.
        shownActive_ = active;
        port_.ShowActiveButton(active);
    }
    if (EnteringConverts(previous, control))
        Run(&FormPort::Button1Click);
}

// An exception from SaveResults passes through the port's save to Run, which shows it.
void SaveResultsAs(FormPort &port)
{
    const std::optional<std::string> path = port.AskResultsFileName();
    if (!path)
        return;
    // The dialog has closed and nothing else runs until the file is written,
    // so the statements read the texts shown at the start.
    SaveResults(port, *path);
}
