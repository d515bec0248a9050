/*
 * Turns the table of control descriptions into child windows, with the fonts and hints they need.
 * FormFonts comes first, because the height of its window font scales each place and size that
 * CreateControls uses. CreateControls returns the window handles in table order, and CreateHints
 * takes them in that same order to attach the texts. The fonts and the hint texts belong to the
 * caller's objects, not to the controls.
 */
#include "FormControls.h"

#include "AnsiText.h"

#include <algorithm>
#include <commctrl.h>
#include <stdexcept>

namespace {

// The window's texts are Windows-1250: its fonts are asked for the Central
// European character set, as a Czech system's default is.
HFONT MakeFont(int height_px, const char *face)
{
    // A negative height asks for the height of the characters; a positive one would be taken as
    // the height of the whole cell, and the letters would come out smaller.
    return CreateFontW(-height_px, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(face).c_str());
}

// The height of a line of text in the font: where "0" stands.
int TextHeight(HFONT font)
{
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    // The metrics stay zero when they cannot be read; the stored height then keeps the layout from
    // shrinking to nothing.
    return metrics.tmHeight > 0 ? metrics.tmHeight : kForm1.textHeight_px;
}

// Measures with the screen's device context, so no window is needed yet. The old font is selected
// back before the context is released.
SIZE TextExtent(HFONT font, const std::wstring &text)
{
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE size {};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size;
}

// Only what differs between the kinds; CreateControls adds the child, visible and tab stop styles.
struct WindowKind
{
    const wchar_t *windowClass;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind KindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::Edit:
        return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::ReadOnlyEdit:
        return {L"EDIT", ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::ComboBox:
        // Without CBS_SORT the items keep the order of the description. CBS_DROPDOWN also lets the
        // user type a text that is not in the list.
        return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    case ControlKind::Button:
        return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::CloseButton:
        return {L"BUTTON", BS_OWNERDRAW, 0};
    }
    // A kind that no case names becomes a plain static window.
    return {L"STATIC", 0, 0};
}

} // namespace

FormFonts::FormFonts()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The window font and its height come first: Scaled reads textHeight_px_, which has no value
    // until the next line.
    window_ = MakeFont(WindowFontHeight(dpi), kWindowFont.face);
    textHeight_px_ = TextHeight(window_);
    // Labels with a font of their own scale it with the rest.
    heading_ = MakeFont(Scaled(kHeadingFont.height_px), kHeadingFont.face);
    rowTitle_ = MakeFont(Scaled(kRowTitleFont.height_px), kRowTitleFont.face);
}

FormFonts::~FormFonts()
{
    // A control does not own the font it was given, so this object must outlive the controls that
    // draw with it.
    for (HFONT font : {window_, heading_, rowTitle_})
        DeleteObject(font);
}

HFONT FormFonts::Of(const ControlDescription &control) const
{
    // Compares addresses, not contents: a description that points to an equal copy of the heading
    // font gets the window font.
    if (control.font == &kHeadingFont)
        return heading_;
    if (control.font == &kRowTitleFont)
        return rowTitle_;
    return window_;
}

HWND EditOfComboBox(HWND box)
{
    COMBOBOXINFO info {};
    // GetComboBoxInfo needs the structure's size set before the call. If it fails, the zeroed
    // structure gives nullptr.
    info.cbSize = sizeof info;
    GetComboBoxInfo(box, &info);
    return info.hwndItem;
}

BuiltControls CreateControls(HWND window, const FormFonts &fonts)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    BuiltControls built {{}, {0, 0}};
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDescription &control = Controls()[i];
        const std::wstring text = WideFromUtf8(control.text);
        const WindowKind kind = KindOf(control.kind);
        const HFONT font = fonts.Of(control);
        SIZE size {fonts.Scaled(control.width), fonts.Scaled(control.height)};
        // The height asked for at creation, kept apart from the visible one. If a combo box scales
        // to 21 pixels and the drop-down count is 8, it is made 21 * 9 = 189 high, while the
        // extent below still counts 21.
        int listHeight = size.cy;
        if (control.kind == ControlKind::Label) {
            // Labels size themselves to their text.
            size = TextExtent(font, text);
            listHeight = size.cy;
        } else if (control.kind == ControlKind::ComboBox) {
            // A combo box is made with the height of its open list.
            listHeight = size.cy * (kDropDownCount + 1);
        }
        // The identifier is the index plus one, so no control has identifier 0: the control at
        // index 4 gets 5.
        const HWND made = CreateWindowExW(
                kind.extendedStyle, kind.windowClass,
                control.kind == ControlKind::ComboBox ? L"" : text.c_str(),
                WS_CHILD | WS_VISIBLE | kind.style | (control.tabStop ? WS_TABSTOP : 0),
                fonts.Scaled(control.left), fonts.Scaled(control.top), size.cx, listHeight, window,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), instance, nullptr);
        // The controls made so far are children of the window and go when it is destroyed, so
        // nothing is undone here.
        if (made == nullptr)
            throw std::runtime_error(std::string("the control ") + control.name +
                                     " cannot be created");
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (const char *item : control.items)
            SendMessageW(made, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
        // The starting text goes into the box's edit part once the list is filled.
        if (control.kind == ControlKind::ComboBox)
            SetWindowTextW(made, text.c_str());
        built.windows[i] = made;
        // The extent grows to the furthest right and bottom edges, with labels counted at their
        // measured size.
        built.extent.cx = std::max(built.extent.cx, fonts.Scaled(control.left) + size.cx);
        built.extent.cy = std::max(built.extent.cy, fonts.Scaled(control.top) + size.cy);
    }
    return built;
}

HWND CreateHints(HWND window, const ControlWindows &controls, std::vector<std::wstring> &hints)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    // The form owns the hint window, which is therefore destroyed with it.
    const HWND tooltip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, kHintShowDelay_ms);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kHintDisplayTime_ms);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_RESHOW, kHintNextDelay_ms);
    // Room for a hint on each control: starting from an empty vector, no push_back moves the
    // strings, so the pointers given to the hint window stay valid. The vector must live as long
    // as that window.
    hints.reserve(kControlCount);
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDescription &control = Controls()[i];
        if (control.hint == nullptr)
            continue;
        hints.push_back(WideFromUtf8(control.hint));
        // A combo box's edit window covers most of it.
        std::vector<HWND> tools {controls[i]};
        if (control.kind == ControlKind::ComboBox)
            tools.push_back(EditOfComboBox(controls[i]));
        for (HWND tool : tools) {
            TTTOOLINFOW info {};
            // The size that every version of the common controls accepts.
            info.cbSize = TTTOOLINFOW_V2_SIZE;
            // The tool is named by its window handle, and the hint window subclasses it to see the
            // mouse itself, so the message loop has nothing to relay.
            info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            info.hwnd = window;
            info.uId = reinterpret_cast<UINT_PTR>(tool);
            // A combo box and its edit window share this one string.
            info.lpszText = hints.back().data();
            SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    return tooltip;
}
