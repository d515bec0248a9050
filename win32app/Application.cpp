#include "Application.h"

#include "AnsiText.h"
#include "ApplicationTitle.h"
#include "DecimalSeparator.h"
#include "ErrorBoxText.h"
#include "ModalScope.h"

#include <stdexcept>

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

} // namespace

Application::Application(HINSTANCE instance) : instance_(instance), title_(ProgramTitle())
{
    icon_ = LoadIconW(instance_, L"MAINICON");

    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = icon_;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);

    // Zero size in the middle of the screen: it shows nothing itself and
    // carries the taskbar button with the title and the program icon.
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
    window_ = CreateWindowExW(0, kWindowClass, WideFromUtf8(title_).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              left, top, 0, 0, nullptr, nullptr, instance_, this);
    if (window_ == nullptr)
        throw std::runtime_error("the application window cannot be created");
    // The taskbar button's menu: it neither maximizes, sizes nor moves a
    // window of no size.
    const HMENU systemMenu = GetSystemMenu(window_, FALSE);
    for (const UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE})
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);
}

Application::~Application()
{
    if (window_ != nullptr)
        DestroyWindow(window_);
}

LRESULT CALLBACK Application::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *application = reinterpret_cast<Application *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_SETTINGCHANGE:
        // A decimal symbol changed in the regional settings applies from the
        // next conversion on.
        ReadDecimalSeparatorFromSystem();
        return 0;
    case WM_SYSCOMMAND:
        if (application == nullptr || application->mainForm_ == nullptr)
            break;
        // Close from the taskbar button closes the main window.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessageW(application->mainForm_, WM_CLOSE, 0, 0);
            return 0;
        }
        // Restored from the taskbar button, the program shows its main
        // window again, active.
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            DefWindowProcW(window, message, wParam, lParam);
            ShowWindow(application->mainForm_, SW_SHOW);
            SetActiveWindow(application->mainForm_);
            return 0;
        }
        break;
    case WM_SIZE:
        // The main window hides with the taskbar button's window.
        if (wParam == SIZE_MINIMIZED && application != nullptr && application->mainForm_ != nullptr)
            ShowWindow(application->mainForm_, SW_HIDE);
        return 0;
    case WM_CLOSE:
        if (application != nullptr && application->mainForm_ != nullptr) {
            SendMessageW(application->mainForm_, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Application::ShowErrorBox(const std::string &message)
{
    ReleaseCapture();
    const std::wstring text = WideFromUtf8(ErrorBoxText(message));
    const ModalScope modal(window_, mainForm_);
    MessageBoxW(window_, text.c_str(), WideFromUtf8(title_).c_str(), MB_OK | MB_ICONERROR);
}

void Application::Minimize()
{
    ShowWindow(window_, SW_MINIMIZE);
}

void Application::ShowMainForm(HWND mainForm)
{
    mainForm_ = mainForm;
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    ShowWindow(mainForm_, SW_SHOWNORMAL);
    UpdateWindow(mainForm_);
    SetForegroundWindow(mainForm_);
    SetActiveWindow(mainForm_);
}

int Application::Run(HWND mainForm, const std::function<bool(const MSG &)> &preTranslate)
{
    ShowMainForm(mainForm);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (preTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    mainForm_ = nullptr;
    return 0;
}
