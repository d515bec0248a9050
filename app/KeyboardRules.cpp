/*
 * Filters the key presses and focus changes of the window's controls. The event filter sits on the
 * controls of the focus order and on the line edits of combo boxes, so it sees a key before they
 * do, and returning true consumes it. Focus changes of the whole application reach FocusChanged,
 * which moves the default-button mark and records the last focused control. The filter uses that
 * record to tell a real entry into the default button from a regained focus.
 */
#include "KeyboardRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

KeyboardRules::KeyboardRules(QWidget *window, std::vector<QWidget *> focusOrder,
                             std::vector<QPushButton *> buttons, QPushButton *defaultButton,
                             std::function<void()> onEnterDefault)
    : QObject(window), window_(window), focusOrder_(std::move(focusOrder)),
      buttons_(std::move(buttons)), defaultButton_(defaultButton),
      onEnterDefault_(std::move(onEnterDefault))
{
    for (QWidget *control : focusOrder_) {
        control->installEventFilter(this);
        // An editable combo box hands its keys to its line edit first.
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (QWidget *edit = combo->lineEdit())
                edit->installEventFilter(this);
        }
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { FocusChanged(now); });
}

QPushButton *KeyboardRules::ButtonOf(QObject *watched) const
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), watched);
    return found == buttons_.end() ? nullptr : *found;
}

QPushButton *KeyboardRules::ActiveButton(QObject *watched) const
{
    QPushButton *focused = ButtonOf(watched);
    return focused ? focused : defaultButton_;
}

void KeyboardRules::MoveFocus(QWidget *from, bool forward)
{
    const auto count = static_cast<std::ptrdiff_t>(focusOrder_.size());
    std::ptrdiff_t index =
            std::find(focusOrder_.begin(), focusOrder_.end(), from) - focusOrder_.begin();
    // The last step comes back to the starting control, so the loop ends even when no other
    // control can take the focus.
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Going back adds count - 1 to keep the index from turning negative: with 5 controls, back
        // from 0 gives (0 + 4) % 5 = 4.
        index = (index + (forward ? 1 : count - 1)) % count;
        QWidget *next = focusOrder_[static_cast<std::size_t>(index)];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void KeyboardRules::FocusChanged(QWidget *now)
{
    // While a box or another program has the focus, lastFocused_ keeps its value, so a return to
    // the default button is not taken for an entry.
    if (!now || now->window() != window_)
        return;
    lastFocused_ = now;
    QPushButton *active = ActiveButton(now);
    for (QPushButton *button : buttons_)
        button->setDefault(button == active);
}

bool KeyboardRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == defaultButton_) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Qt delivers FocusIn before it emits focusChanged, so lastFocused_ still names the
        // control that was left.
        const bool regained = reason == Qt::ActiveWindowFocusReason ||
                reason == Qt::PopupFocusReason || lastFocused_ == defaultButton_;
        if (!regained)
            onEnterDefault_();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries a keypad modifier; masking it out lets that key count as
    // unmodified.
    const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier)
            ActiveButton(watched)->click();
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }

    QPushButton *focusedButton = ButtonOf(watched);
    if (!focusedButton || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFocus(focusedButton, true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveFocus(focusedButton, false);
        return true;
    default:
        break;
    }
    // A plain letter on a button works as its accelerator.
    for (QPushButton *button : buttons_) {
        const QKeySequence accelerator = QKeySequence::mnemonic(button->text());
        // mnemonic() includes Alt, as "&Save" gives Alt+S, so only the key part is compared.
        if (!accelerator.isEmpty() && (accelerator[0].key()) == static_cast<Qt::Key>(key->key())) {
            button->animateClick();
            return true;
        }
    }
    return false;
}
