// The window's keyboard and focus rules, for the keys that the focused
// control does not take itself (fields take characters and the arrow keys,
// buttons Space), as plain functions from a key press to what the window
// does:
// - Tab moves the focus to the next control with a tab stop, Shift+Tab to
//   the previous one, wrapping around; not while Ctrl or Alt is held.
// - Enter without Shift, Ctrl or Alt clicks the active button: the focused
//   button while a button has the focus, otherwise the default button. Enter
//   with a modifier, and Esc, do nothing. While a hemisphere box's list is
//   open, Enter and Esc only close the list, which the box does itself.
// - Alt with a button's accelerator letter clicks that button from any
//   control; the plain letter does the same while a button has the focus.
//   The focus stays where it is.
// - While a button has the focus, Right and Down move the focus to the next
//   control that can take it, Left and Up to the previous one, those
//   without a tab stop included.
// - Entering the default button from another control of the window runs
//   the conversion, as clicking it does.
#pragma once

#include "FormDescription.h"

#include <optional>

enum class Key { Tab, Enter, Escape, Left, Right, Up, Down, Letter, Other };

struct KeyPress
{
    Key key;
    char letter = 0; // for Key::Letter: 'A' to 'Z', whatever the case typed
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class WindowAction {
    PassOn,    // the focused control (or the list) takes the key as it would
    Swallow,   // the key does nothing
    Click,     // click the button `target`
    MoveFocus, // give `target` the focus, as the keyboard does
};

struct KeyOutcome
{
    WindowAction action;
    Control target = Control::Button1;

    bool operator==(const KeyOutcome &) const = default;
};

KeyOutcome OnKey(const KeyPress &press, Control focused, bool listOpen);

// The button drawn with the default frame, which Enter clicks.
Control ActiveButton(std::optional<Control> focused);

// The control the focus moves to from `from`: forward or back, wrapping
// around, over every control that can take the focus or over those with a
// tab stop only.
enum class Through { TabStops, EveryFocusable };
Control NextFocus(Control from, bool forward, Through through);

// Whether the focus arriving at `now` runs the conversion: the default
// button entered from another control of the window. `previous` is empty
// when the focus comes back from a box, a dialog or another program.
bool EnteringConverts(std::optional<Control> previous, Control now);

// The button whose caption has `letter` after its "&", if any.
std::optional<Control> ButtonWithAccelerator(char letter);
