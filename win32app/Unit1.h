// The window class TForm1 on the Win32 API: the one window of the Windows
// program, a view over the window's behaviour (window/). It builds its
// controls from the stored layout (Layout.h), scales them, and runs the
// three commands: Button1Click, zmena1 and save.
#pragma once

#include "FormView.h"
#include "Layout.h"

#include <string>
#include <vector>
#include <windows.h>

class Application;

class TForm1 : public FormView
{
public:
    explicit TForm1(Application &application);
    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND Handle() const { return window_; }
    // Shows the window active, the focus in Edit1.
    void Show();

    // The window's keyboard rules for a message on its way to one of its
    // controls; true when the rule took the key.
    bool PreTranslateKey(const MSG &message);

    std::string InputText(InputField field) const override;
    void SetInputText(InputField field, std::string_view text) override;
    std::string ResultText(ResultField field) const override;
    void SetResultText(ResultField field, std::string_view text) override;

    // The handlers.
    void Button1Click();
    void zmena1();
    void save();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR index, DWORD_PTR form);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateFonts();
    void CreateControls();
    void CreateHints();
    int Scaled(int layoutPixels) const;
    HFONT FontOf(const Component &component) const;

    // The component a window belongs to (a combo box's edit to its box), or
    // -1 for a window of no component.
    int IndexOf(HWND control) const;
    HWND ControlOf(const char *name) const;
    std::string TextOf(int index) const;
    void SetTextOf(int index, std::string_view text);

    void FocusGained(int index, HWND previous);
    void MoveFocus(int from, bool forward, bool tabStopsOnly);
    void FocusByKeyboard(int index);
    void Click(int index);
    int ActiveButton() const;
    void ShowActiveButton();
    void DrawCloseButton(const DRAWITEMSTRUCT &item) const;
    void UpdateScrollBars();
    void Scroll(int bar, WPARAM request);

    Application &application_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    std::vector<HWND> controls_; // in the order of Components()
    std::vector<std::wstring> hints_;
    HFONT windowFont_ = nullptr;
    HFONT headingFont_ = nullptr;
    HFONT rowTitleFont_ = nullptr;
    HICON windowIcon_ = nullptr;
    HICON door_ = nullptr;
    HICON doorDisabled_ = nullptr;
    int textHeight_px_ = 13;
    int focused_ = -1; // the control that had the focus last
    int active_ = -1;  // the button drawn with the default frame
    int extentWidth_ = 0;
    int extentHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    std::wstring fileName_; // the save dialog's last confirmed path
};
