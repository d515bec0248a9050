// The Win32 controls of the form, built from its description
// (FormDescription.h) as children of the window: each at its scaled place,
// with its caption or items, font and tab stop, and the hint window with
// the form's hints and delays.
#pragma once

#include "FormDescription.h"

#include <array>
#include <string>
#include <vector>
#include <windows.h>

using ControlWindows = std::array<HWND, kControlCount>;

// The window font and the labels' own fonts, made for the screen's dpi; the
// height of "0" in the window font scales the layout.
class FormFonts
{
public:
    FormFonts();
    ~FormFonts();
    FormFonts(const FormFonts &) = delete;
    FormFonts &operator=(const FormFonts &) = delete;

    HFONT Of(const ControlDescription &control) const;
    HFONT Window() const { return window_; }
    int Scaled(int designPixels) const { return ScaledPixels(designPixels, textHeight_px_); }

private:
    HFONT window_;
    HFONT heading_ = nullptr;
    HFONT rowTitle_ = nullptr;
    int textHeight_px_;
};

// The controls of a window, in the order of Control; the size the client
// area needs to show them all.
struct BuiltControls
{
    ControlWindows windows;
    SIZE extent;
};
BuiltControls CreateControls(HWND window, const FormFonts &fonts);

// The edit window inside a combo box, which takes its keys and the focus.
HWND EditOfComboBox(HWND box);

// The hint window of the controls with a hint; hints keeps their texts.
HWND CreateHints(HWND window, const ControlWindows &controls, std::vector<std::wstring> &hints);
