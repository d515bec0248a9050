// The Windows program's entry: the application object, the window Form1 and
// the message loop. Exit code 0 after a normal end, 1 when the program
// cannot start.
#include "AnsiText.h"
#include "Application.h"
#include "ApplicationTitle.h"
#include "DecimalSeparator.h"
#include "FloatingPoint.h"
#include "FormDescription.h"
#include "Unit1.h"

#include <commctrl.h>
#include <exception>
#include <memory>
#include <windows.h>

namespace {

constexpr int kCannotStart = 1;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    UseExtendedPrecision();
    RestoreFloatingPointSettings();
    ReadDecimalSeparatorFromSystem();
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    std::unique_ptr<Application> application;
    std::unique_ptr<TForm1> Form1;
    try {
        application = std::make_unique<Application>(instance);
        Form1 = std::make_unique<TForm1>(*application);
    } catch (const std::exception &failure) {
        Form1.reset();
        const std::wstring text = WideFromUtf8(StartFailureText(failure.what()));
        MessageBoxW(nullptr, text.c_str(), WideFromUtf8(ProgramTitle()).c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return kCannotStart;
    }
    return application->Run(Form1->Handle(), [&Form1](const MSG &message) {
        return Form1->PreTranslateKey(message);
    });
}
