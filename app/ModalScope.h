// For the time a modal box or dialog runs: remembers the window that was
// active and the control that had the focus, and gives both back when the
// box closes. Without a window manager nothing would be activated again.
// The control regains the focus with the active-window reason, which no
// command counts as entering it.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

class ModalScope
{
public:
    ModalScope()
        : activeWindow_(QApplication::activeWindow()), focusedControl_(QApplication::focusWidget())
    {
    }

    ~ModalScope()
    {
        if (!activeWindow_)
            return;
        activeWindow_->activateWindow();
        if (focusedControl_)
            focusedControl_->setFocus(Qt::ActiveWindowFocusReason);
    }

    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    QPointer<QWidget> activeWindow_;
    QPointer<QWidget> focusedControl_;
};
