// While a message box or the save dialog is open, every window of the
// program is disabled; afterwards they are enabled again and the window that
// was active before is activated, which gives the focus back to the control
// that had it.
#pragma once

#include <windows.h>

class ModalScope
{
public:
    ModalScope(HWND applicationWindow, HWND form) : application_(applicationWindow), form_(form)
    {
        active_ = GetActiveWindow();
        EnableWindow(form_, FALSE);
        EnableWindow(application_, FALSE);
    }
    ~ModalScope()
    {
        EnableWindow(application_, TRUE);
        EnableWindow(form_, TRUE);
        if (active_ != nullptr)
            SetActiveWindow(active_);
    }
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    HWND application_;
    HWND form_;
    HWND active_ = nullptr;
};
