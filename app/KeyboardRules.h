// The window's keyboard and focus rules, for keys that the focused control
// does not take itself:
// - Enter without Shift, Ctrl or Alt clicks the active button: the focused
//   button while a button has the focus, otherwise the default button. With
//   any of those modifiers, and Esc, it does nothing.
// - While a button has the focus, a button's accelerator letter without Alt
//   clicks that button, and the arrow keys move the focus through every
//   control that can take it, in tab order, wrapping around: Right and Down
//   forward, Left and Up back.
// - The active button is drawn as the default button.
// - The default button runs its command when the focus moves to it from
//   another control of the window, not when it regains the focus after a
//   message box, a dialog or another window.
// Tab and Shift+Tab, Space on a button and Alt with an accelerator letter
// are Qt's own.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QAbstractButton;
class QPushButton;
class QWidget;

class KeyboardRules : public QObject
{
public:
    // focusOrder lists every control that can take the focus, in tab order,
    // those that Tab skips included. onEnterDefault runs when the default
    // button is entered.
    KeyboardRules(QWidget *window, std::vector<QWidget *> focusOrder,
                  std::vector<QPushButton *> buttons, QPushButton *defaultButton,
                  std::function<void()> onEnterDefault);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *ButtonOf(QObject *watched) const;
    QPushButton *ActiveButton(QObject *watched) const;
    void MoveFocus(QWidget *from, bool forward);
    void FocusChanged(QWidget *now);

    QWidget *window_;
    std::vector<QWidget *> focusOrder_;
    std::vector<QPushButton *> buttons_;
    QPushButton *defaultButton_;
    std::function<void()> onEnterDefault_;
    QWidget *lastFocused_ = nullptr;
};
