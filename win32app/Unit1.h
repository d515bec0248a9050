// The window class TForm1 on the Win32 API: the one window of the Windows
// program, a view over the window's behaviour (window/). Its controls are
// built from the form's description (FormControls.h), its keys go through
// the window's keyboard rules, and it runs the three commands:
// Button1Click, zmena1 and save.
#pragma once

#include "Application.h"
#include "FormController.h"
#include "FormControls.h"
#include "ScrolledClient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

class TForm1 : public FormPort
{
public:
    explicit TForm1(Application &application);
    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND Handle() const { return window_; }

    // The window's keyboard rules for a message on its way to one of its
    // controls; true when the rule took the key.
    bool PreTranslateKey(const MSG &message);

    std::string InputText(InputField field) const override;
    void SetInputText(InputField field, std::string_view text) override;
    std::string ResultText(ResultField field) const override;
    void SetResultText(ResultField field, std::string_view text) override;

    // The handlers.
    void Button1Click() override;
    void zmena1() override;
    void save() override;

    void ShowFailure(const std::string &message) override;
    std::optional<std::string> AskResultsFileName() override;
    void CloseWindow() override;
    void PressButton(Control button) override;
    void FocusByKeyboard(Control control, bool backwards) override;
    void ShowActiveButton(Control active) override;
    void ShowHeldInput(InputField field, const std::string &held) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR index, DWORD_PTR form);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(Control control, int code);
    LRESULT OnControlColour(HWND control, HDC dc);
    void OnActivate();

    HWND &Window(Control control) { return controls_[Index(control)]; }
    HWND Window(Control control) const { return controls_[Index(control)]; }
    // The focusable control a window belongs to (a combo box's edit to its
    // box), if any.
    std::optional<Control> ControlOfWindow(HWND window) const;
    std::string TextOf(Control control) const;
    void SetTextOf(Control control, std::string_view text);

    Application &application_;
    HWND window_ = nullptr;
    ControlWindows controls_ {};
    std::unique_ptr<FormFonts> fonts_;
    std::unique_ptr<ScrolledClient> client_;
    std::vector<std::wstring> hints_;
    HICON windowIcon_ = nullptr;
    HICON door_ = nullptr;
    HICON doorDisabled_ = nullptr;
    FormController controller_ {*this};
    std::wstring fileName_; // the save dialog's last confirmed path
};
