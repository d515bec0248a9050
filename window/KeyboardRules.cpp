/*
 * Decides what a key press or a focus change means, without touching a window: the caller passes
 * in the state and carries out the outcome. OnKey tries the accelerators first, then sorts by key,
 * and leaves the choice of a target to ButtonWithAccelerator, ActiveButton and NextFocus. All of
 * them read the control table, so captions and tab stops are kept in one place.
 */
#include "KeyboardRules.h"

#include <cstring>

namespace {

constexpr std::array<Control, 3> kButtons {Control::Button1, Control::Button3, Control::BitBtn1};

char UpperAscii(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

std::optional<Control> ButtonWithAccelerator(char letter)
{
    for (Control button : kButtons) {
        const char *ampersand = std::strchr(Describe(button).text, '&');
        // Compares the single byte after the ampersand, so an accelerator has to be an ASCII
        // letter even though captions are UTF-8: "&Přepočítat" answers to P.
        if (ampersand != nullptr && UpperAscii(ampersand[1]) == UpperAscii(letter))
            return button;
    }
    return std::nullopt;
}

Control ActiveButton(std::optional<Control> focused)
{
    return focused && IsButton(*focused) ? *focused : kDefaultButton;
}

Control NextFocus(Control from, bool forward, Through through)
{
    const auto count = static_cast<std::ptrdiff_t>(kFocusableControlCount);
    auto index = static_cast<std::ptrdiff_t>(Index(from));
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Going back adds count - 1 rather than subtracting 1, which keeps the remainder from
        // turning negative: from Edit1 (0) the step leads to 16, Edit12. With TabStops the search
        // then runs on down to Button3 (10).
        index = (index + (forward ? 1 : count - 1)) % count;
        const auto candidate = static_cast<Control>(index);
        if (through == Through::EveryFocusable || Describe(candidate).tabStop)
            return candidate;
    }
    return from;
}

bool EnteringConverts(std::optional<Control> previous, Control now)
{
    return now == kDefaultButton && previous && *previous != now;
}

KeyOutcome OnKey(const KeyPress &press, Control focused, bool listOpen)
{
    const bool onButton = IsButton(focused);
    // Ctrl rules out an accelerator even with Alt, so AltGr, which Windows reports as Ctrl+Alt,
    // can still type characters.
    if (press.key == Key::Letter && !press.ctrl && (press.alt || onButton)) {
        if (const auto button = ButtonWithAccelerator(press.letter))
            return {WindowAction::Click, *button};
    }
    // Comes after the accelerators and before the switch, so the cases below need not test Alt.
    if (press.alt)
        return {WindowAction::PassOn};
    switch (press.key) {
    case Key::Tab:
        if (press.ctrl)
            return {WindowAction::PassOn};
        return {WindowAction::MoveFocus, NextFocus(focused, !press.shift, Through::TabStops)};
    case Key::Enter:
        // Tested before the modifiers, so an open list gets Enter with Shift or Ctrl too.
        if (listOpen)
            return {WindowAction::PassOn};
        if (press.shift || press.ctrl)
            return {WindowAction::Swallow};
        return {WindowAction::Click, ActiveButton(focused)};
    case Key::Escape:
        return {listOpen ? WindowAction::PassOn : WindowAction::Swallow};
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
        if (!onButton || press.ctrl)
            return {WindowAction::PassOn};
        return {WindowAction::MoveFocus,
                NextFocus(focused, press.key == Key::Right || press.key == Key::Down,
                          Through::EveryFocusable)};
    default:
        return {WindowAction::PassOn};
    }
}
