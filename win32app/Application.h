// The application object of the Windows program: its title and icon, the
// zero-size application window that owns every window of the program and
// carries the taskbar button, the error box, and the message loop.
#pragma once

#include <functional>
#include <string>
#include <windows.h>

class Application
{
public:
    explicit Application(HINSTANCE instance);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    HINSTANCE Instance() const { return instance_; }
    HWND Window() const { return window_; }
    const std::string &Title() const { return title_; }

    // Shows a failed command's message in the error box, modal to the
    // program, and returns once the box is closed.
    void ShowErrorBox(const std::string &message);

    // Shows the main window active, with the taskbar button.
    void ShowMainForm(HWND mainForm);

    // Shows the main window and dispatches messages until the quit message;
    // gives the exit code. Each message passes preTranslate first, which
    // takes it when it returns true.
    int Run(HWND mainForm, const std::function<bool(const MSG &)> &preTranslate);

    // Minimizes the whole program to its taskbar button; restoring the
    // button brings the main window back.
    void Minimize();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance_;
    std::string title_;
    HICON icon_ = nullptr;
    HWND window_ = nullptr;
    HWND mainForm_ = nullptr;
};
