#include "Unit1.h"

#include "AnsiText.h"
#include "Application.h"
#include "ConversionCommand.h"
#include "ResultsFile.h"
#include "SaveDialog.h"

#include "ModalScope.h"

#include <algorithm>
#include <commctrl.h>
#include <cstring>
#include <stdexcept>

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
// Field texts are held as Windows-1250 bytes; they are shown and typed as
// Unicode, so Czech letters look right whatever the system's code page.
constexpr unsigned kCentralEuropean = 1250;
// Hint delays in milliseconds.
constexpr int kHintPause_ms = 500;
constexpr int kHintHide_ms = 2500;
constexpr int kHintReshow_ms = 50;
// The door glyph and the gap between it and the caption.
constexpr int kGlyphSize_px = 18;
constexpr int kGlyphSpacing_px = 4;
// A combo box's list shows this many items.
constexpr int kDropDownCount = 8;

std::wstring Wide(std::string_view utf8)
{
    return WideFromUtf8(utf8);
}

// What a single-byte control holds of a text: each character that
// Windows-1250 cannot hold becomes "?".
std::string HeldText(const std::wstring &shown)
{
    return Utf8FromWide(
            WideFromCodePage(CodePageFromWide(shown, kCentralEuropean), kCentralEuropean));
}

bool IsButton(ComponentKind kind)
{
    return kind == ComponentKind::Button || kind == ComponentKind::CloseButton;
}

bool IsFocusable(ComponentKind kind)
{
    return kind != ComponentKind::Label;
}

bool KeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

TForm1::TForm1(Application &application) : application_(application)
{
    const HINSTANCE instance = application_.Instance();
    windowIcon_ = static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, 0, 0, 0));
    door_ = static_cast<HICON>(
            LoadImageW(instance, L"BBCLOSE", IMAGE_ICON, kGlyphSize_px, kGlyphSize_px, 0));
    doorDisabled_ = static_cast<HICON>(
            LoadImageW(instance, L"BBCLOSEDISABLED", IMAGE_ICON, kGlyphSize_px, kGlyphSize_px, 0));

    WNDCLASSW windowClass {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = windowIcon_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);

    // Placed where the layout says, neither centred nor pulled onto a
    // smaller screen; the user may size, minimize and maximize it.
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Wide(kForm1.caption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
                              kForm1.left, kForm1.top, kForm1.width, kForm1.height,
                              application_.Window(), nullptr, instance, this);
    if (window_ == nullptr)
        throw std::runtime_error("the window cannot be created");
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon_));
    CreateFonts();
    CreateControls();
    CreateHints();
    active_ = static_cast<int>(IndexOf(ControlOf("Button1")));
    ShowActiveButton();
    UpdateScrollBars();
}

TForm1::~TForm1()
{
    if (window_ != nullptr)
        DestroyWindow(window_);
    for (HFONT font : {windowFont_, headingFont_, rowTitleFont_})
        DeleteObject(font);
    for (HICON icon : {windowIcon_, door_, doorDisabled_})
        DestroyIcon(icon);
}

void TForm1::CreateFonts()
{
    // The window font's character height follows the screen's dpi; the
    // height of "0" in it then scales every component.
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    const auto font = [](int height_px, const wchar_t *face) {
        return CreateFontW(-height_px, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
    };
    windowFont_ = font(MulDiv(kForm1.fontHeight_px, dpi, kForm1.pixelsPerInch), L"MS Sans Serif");
    const HGDIOBJ previous = SelectObject(screen, windowFont_);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    textHeight_px_ = metrics.tmHeight > 0 ? metrics.tmHeight : kForm1.textHeight_px;
    // Labels with a font of their own scale their size with the rest.
    constexpr int kHeadingHeight_px = 15;  // "Times New Roman", 11 points
    constexpr int kRowTitleHeight_px = 13; // "MS Sans Serif", 10 points
    headingFont_ = font(Scaled(kHeadingHeight_px), L"Times New Roman");
    rowTitleFont_ = font(Scaled(kRowTitleHeight_px), L"MS Sans Serif");
}

int TForm1::Scaled(int layoutPixels) const
{
    return MulDiv(layoutPixels, textHeight_px_, kForm1.textHeight_px);
}

HFONT TForm1::FontOf(const Component &component) const
{
    switch (component.font) {
    case LabelFont::Heading:
        return headingFont_;
    case LabelFont::RowTitle:
        return rowTitleFont_;
    default:
        return windowFont_;
    }
}

void TForm1::CreateControls()
{
    const HINSTANCE instance = application_.Instance();
    const HDC screen = GetDC(nullptr);
    for (const Component &component : Components()) {
        const std::wstring text = Wide(component.text);
        const DWORD tabStop = component.tabStop ? WS_TABSTOP : 0;
        const wchar_t *windowClass = L"EDIT";
        DWORD style = WS_CHILD | WS_VISIBLE | tabStop;
        DWORD extendedStyle = 0;
        int width = Scaled(component.width);
        int height = Scaled(component.height);
        switch (component.kind) {
        case ComponentKind::Label: {
            // Labels size themselves to their text.
            windowClass = L"STATIC";
            style |= SS_LEFT | SS_NOPREFIX;
            const HGDIOBJ previous = SelectObject(screen, FontOf(component));
            SIZE size {};
            GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
            SelectObject(screen, previous);
            width = size.cx;
            height = size.cy;
            break;
        }
        case ComponentKind::Edit:
            style |= ES_AUTOHSCROLL;
            extendedStyle = WS_EX_CLIENTEDGE;
            break;
        case ComponentKind::ReadOnlyEdit:
            style |= ES_AUTOHSCROLL | ES_READONLY;
            extendedStyle = WS_EX_CLIENTEDGE;
            break;
        case ComponentKind::ComboBox:
            // The height given is that of the box with its list open.
            windowClass = L"COMBOBOX";
            style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
            height = Scaled(component.height) * (kDropDownCount + 1);
            break;
        case ComponentKind::Button:
            windowClass = L"BUTTON";
            style |= BS_PUSHBUTTON;
            break;
        case ComponentKind::CloseButton:
            windowClass = L"BUTTON";
            style |= BS_OWNERDRAW;
            break;
        }
        const HWND control = CreateWindowExW(
                extendedStyle, windowClass,
                component.kind == ComponentKind::ComboBox ? L"" : text.c_str(), style,
                Scaled(component.left), Scaled(component.top), width, height, window_,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(controls_.size() + 1)), instance,
                nullptr);
        if (control == nullptr)
            throw std::runtime_error(std::string("the control ") + component.name +
                                     " cannot be created");
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(component)), FALSE);
        const int index = static_cast<int>(controls_.size());
        controls_.push_back(control);
        extentWidth_ = std::max(extentWidth_, Scaled(component.left) + width);
        extentHeight_ = std::max(extentHeight_,
                                 Scaled(component.top) +
                                         (component.kind == ComponentKind::ComboBox
                                                  ? Scaled(component.height)
                                                  : height));

        if (component.kind == ComponentKind::ComboBox) {
            const bool latitude = std::strcmp(component.name, "ComboBox1") == 0;
            for (const char *item : latitude ? kLatitudeHemispheres : kLongitudeHemispheres)
                SendMessageW(control, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(Wide(item).c_str()));
            SetWindowTextW(control, text.c_str());
            COMBOBOXINFO info {};
            info.cbSize = sizeof info;
            GetComboBoxInfo(control, &info);
            SetWindowSubclass(info.hwndItem, ControlProc, static_cast<UINT_PTR>(index),
                              reinterpret_cast<DWORD_PTR>(this));
        }
        if (IsFocusable(component.kind))
            SetWindowSubclass(control, ControlProc, static_cast<UINT_PTR>(index),
                              reinterpret_cast<DWORD_PTR>(this));
    }
    ReleaseDC(nullptr, screen);
}

void TForm1::CreateHints()
{
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               application_.Instance(), nullptr);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, kHintPause_ms);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kHintHide_ms);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, kHintReshow_ms);
    const auto components = Components();
    hints_.reserve(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].hint == nullptr)
            continue;
        hints_.push_back(Wide(components[i].hint));
        std::vector<HWND> tools {controls_[i]};
        if (components[i].kind == ComponentKind::ComboBox) {
            COMBOBOXINFO info {};
            info.cbSize = sizeof info;
            GetComboBoxInfo(controls_[i], &info);
            tools.push_back(info.hwndItem);
        }
        for (HWND tool : tools) {
            TTTOOLINFOW info {};
            // The size that every version of the common controls accepts.
            info.cbSize = TTTOOLINFOW_V2_SIZE;
            info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            info.hwnd = window_;
            info.uId = reinterpret_cast<UINT_PTR>(tool);
            info.lpszText = hints_.back().data();
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
}

void TForm1::Show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
}

int TForm1::IndexOf(HWND control) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == control || (control != nullptr && GetParent(control) == controls_[i]))
            return static_cast<int>(i);
    }
    return -1;
}

HWND TForm1::ControlOf(const char *name) const
{
    const auto components = Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (std::strcmp(components[i].name, name) == 0)
            return controls_[i];
    }
    throw std::logic_error(std::string("no control ") + name);
}

std::string TForm1::TextOf(int index) const
{
    const HWND control = controls_[static_cast<std::size_t>(index)];
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
            GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return HeldText(text);
}

void TForm1::SetTextOf(int index, std::string_view text)
{
    SetWindowTextW(controls_[static_cast<std::size_t>(index)], Wide(text).c_str());
}

std::string TForm1::InputText(InputField field) const
{
    return TextOf(IndexOf(ControlOf(ComponentOf(field).name)));
}

void TForm1::SetInputText(InputField field, std::string_view text)
{
    const int index = IndexOf(ControlOf(ComponentOf(field).name));
    if (TextOf(index) == text)
        return;
    // An edit field reports the change itself (EN_CHANGE, zmena1); a combo
    // box reports only what the user types.
    SetTextOf(index, text);
    if (Components()[static_cast<std::size_t>(index)].kind == ComponentKind::ComboBox)
        zmena1();
}

std::string TForm1::ResultText(ResultField field) const
{
    return TextOf(IndexOf(ControlOf(ComponentOf(field).name)));
}

void TForm1::SetResultText(ResultField field, std::string_view text)
{
    SetTextOf(IndexOf(ControlOf(ComponentOf(field).name)), text);
}

void TForm1::Button1Click()
{
    ConvertInputs(*this);
}

void TForm1::zmena1()
{
    ClearResults(*this);
}

void TForm1::save()
{
    std::wstring chosen = fileName_;
    {
        const ModalScope modal(application_.Window(), window_);
        if (!ExecuteSaveDialog(application_.Window(), chosen))
            return;
    }
    fileName_ = chosen;
    SaveResults(*this, CodePageFromWide(fileName_, CP_ACP));
}

void TForm1::Click(int index)
{
    const std::string name = Components()[static_cast<std::size_t>(index)].name;
    if (name == "Button1")
        application_.RunHandler([this] { Button1Click(); });
    else if (name == "Button3")
        application_.RunHandler([this] { save(); });
    else if (name == "BitBtn1")
        PostMessageW(window_, WM_CLOSE, 0, 0);
}

int TForm1::ActiveButton() const
{
    if (focused_ >= 0 && IsButton(Components()[static_cast<std::size_t>(focused_)].kind))
        return focused_;
    return IndexOf(ControlOf("Button1"));
}

void TForm1::ShowActiveButton()
{
    const auto components = Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].kind == ComponentKind::Button) {
            const bool active = static_cast<int>(i) == active_;
            SendMessageW(controls_[i], BM_SETSTYLE, active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                         TRUE);
        } else if (components[i].kind == ComponentKind::CloseButton) {
            InvalidateRect(controls_[i], nullptr, TRUE);
        }
    }
}

void TForm1::FocusGained(int index, HWND previous)
{
    const int previousIndex = IndexOf(previous);
    focused_ = index;
    if (ActiveButton() != active_) {
        active_ = ActiveButton();
        ShowActiveButton();
    }
    // OnEnter of Button1 is the conversion: only a move of the focus from
    // another control of the window counts, not its return after a box, a
    // dialog or another program.
    if (previousIndex >= 0 && previousIndex != index &&
        std::strcmp(Components()[static_cast<std::size_t>(index)].name, "Button1") == 0)
        application_.RunHandler([this] { Button1Click(); });
}

void TForm1::FocusByKeyboard(int index)
{
    const HWND control = controls_[static_cast<std::size_t>(index)];
    SetFocus(control);
    // Entering a field from the keyboard selects its whole text.
    switch (Components()[static_cast<std::size_t>(index)].kind) {
    case ComponentKind::Edit:
    case ComponentKind::ReadOnlyEdit:
        SendMessageW(control, EM_SETSEL, 0, -1);
        break;
    case ComponentKind::ComboBox:
        SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        break;
    default:
        break;
    }
}

void TForm1::MoveFocus(int from, bool forward, bool tabStopsOnly)
{
    const auto components = Components();
    const int count = static_cast<int>(components.size());
    for (int step = 1; step <= count; ++step) {
        const int candidate = ((from + (forward ? step : -step)) % count + count) % count;
        const Component &component = components[static_cast<std::size_t>(candidate)];
        if (!IsFocusable(component.kind) || (tabStopsOnly && !component.tabStop))
            continue;
        if (!IsWindowEnabled(controls_[static_cast<std::size_t>(candidate)]))
            continue;
        FocusByKeyboard(candidate);
        return;
    }
}

bool TForm1::PreTranslateKey(const MSG &message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    const int index = IndexOf(message.hwnd);
    if (index < 0 || !IsChild(window_, message.hwnd))
        return false;
    const Component &component = Components()[static_cast<std::size_t>(index)];
    const bool shift = KeyHeld(VK_SHIFT);
    const bool control = KeyHeld(VK_CONTROL);
    const bool alt = message.message == WM_SYSKEYDOWN || KeyHeld(VK_MENU);
    const auto key = static_cast<int>(message.wParam);
    const bool listOpen = component.kind == ComponentKind::ComboBox &&
            SendMessageW(controls_[static_cast<std::size_t>(index)], CB_GETDROPPEDSTATE, 0, 0);

    // Accelerators: Alt with the letter from any control, the plain letter
    // while a button has the focus; in either case, as the key code is the
    // capital letter with or without Shift.
    if ((alt && !control) || (!alt && !control && IsButton(component.kind))) {
        for (const char *name : {"Button1", "Button3", "BitBtn1"}) {
            const Component &button = ComponentNamed(name);
            const char *ampersand = std::strchr(button.text, '&');
            if (ampersand != nullptr && key == (ampersand[1] & ~0x20)) {
                Click(IndexOf(ControlOf(name)));
                return true;
            }
        }
    }
    if (alt)
        return false;

    switch (key) {
    case VK_TAB:
        if (control)
            return false;
        MoveFocus(index, !shift, true);
        return true;
    case VK_RETURN:
        // While a combo box's list is open, Enter only closes it.
        if (listOpen)
            return false;
        if (!shift && !control)
            Click(ActiveButton());
        return true;
    case VK_ESCAPE:
        return !listOpen;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!IsButton(component.kind))
            return false;
        MoveFocus(index, key == VK_RIGHT || key == VK_DOWN, false);
        return true;
    default:
        return false;
    }
}

void TForm1::DrawCloseButton(const DRAWITEMSTRUCT &item) const
{
    const HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool isActive = active_ == IndexOf(item.hwndItem);
    // The active button's heavier frame: a black line around the face.
    if (isActive) {
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&frame, -1, -1);
    }
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    const std::wstring caption = Wide(ComponentNamed("BitBtn1").text);
    const HGDIOBJ previousFont = SelectObject(dc, windowFont_);
    RECT textSize {0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), -1, &textSize, DT_CALCRECT | DT_SINGLELINE);
    const int pairWidth = kGlyphSize_px + kGlyphSpacing_px + (textSize.right - textSize.left);
    const int offset = pushed ? 1 : 0;
    const int left = (frame.left + frame.right - pairWidth) / 2 + offset;
    const int glyphTop = (frame.top + frame.bottom - kGlyphSize_px) / 2 + offset;
    DrawIconEx(dc, left, glyphTop, enabled ? door_ : doorDisabled_, kGlyphSize_px, kGlyphSize_px, 0,
               nullptr, DI_NORMAL);
    RECT textRect {left + kGlyphSize_px + kGlyphSpacing_px, frame.top + offset, frame.right,
                   frame.bottom + offset};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, caption.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SelectObject(dc, previousFont);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = frame;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

void TForm1::UpdateScrollBars()
{
    RECT client {};
    GetClientRect(window_, &client);
    // Scrolled back where the window has grown past what was scrolled away.
    const int maxX = std::max(0, extentWidth_ - static_cast<int>(client.right));
    const int maxY = std::max(0, extentHeight_ - static_cast<int>(client.bottom));
    const int dx = scrollX_ - std::min(scrollX_, maxX);
    const int dy = scrollY_ - std::min(scrollY_, maxY);
    if (dx != 0 || dy != 0) {
        scrollX_ -= dx;
        scrollY_ -= dy;
        ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    }
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = extentWidth_ - 1;
    info.nPage = static_cast<UINT>(client.right);
    info.nPos = scrollX_;
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    info.nMax = extentHeight_ - 1;
    info.nPage = static_cast<UINT>(client.bottom);
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void TForm1::Scroll(int bar, WPARAM request)
{
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    constexpr int kLine_px = 8;
    int position = info.nPos;
    switch (LOWORD(request)) {
    case SB_LINEUP:
        position -= kLine_px;
        break;
    case SB_LINEDOWN:
        position += kLine_px;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    default:
        break;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax + 1 - static_cast<int>(info.nPage)));
    int &current = bar == SB_HORZ ? scrollX_ : scrollY_;
    const int delta = current - position;
    if (delta == 0)
        return;
    current = position;
    ScrollWindowEx(window_, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr,
                   nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    SetScrollPos(window_, bar, position, TRUE);
}

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR index, DWORD_PTR form)
{
    if (message == WM_SETFOCUS) {
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        reinterpret_cast<TForm1 *>(form)->FocusGained(static_cast<int>(index),
                                                      reinterpret_cast<HWND>(wParam));
        return result;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, ControlProc, index);
    return DefSubclassProc(control, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *form = static_cast<TForm1 *>(create->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        form->window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->Handle(message, wParam, lParam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int index = IndexOf(reinterpret_cast<HWND>(lParam));
        if (index < 0)
            break;
        const Component &component = Components()[static_cast<std::size_t>(index)];
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED && IsButton(component.kind)) {
            Click(index);
        } else if (code == EN_CHANGE && component.kind == ComponentKind::Edit) {
            application_.RunHandler([this] { zmena1(); });
        } else if (code == CBN_EDITCHANGE) {
            application_.RunHandler([this] { zmena1(); });
        } else if (code == CBN_SELCHANGE) {
            // The box's text becomes the chosen item before the change is
            // reported.
            const HWND box = controls_[static_cast<std::size_t>(index)];
            const LRESULT item = SendMessageW(box, CB_GETCURSEL, 0, 0);
            if (item != CB_ERR) {
                std::wstring text(static_cast<std::size_t>(SendMessageW(
                                          box, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0)) +
                                          1,
                                  L'\0');
                SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(item),
                             reinterpret_cast<LPARAM>(text.data()));
                SetWindowTextW(box, text.c_str());
            }
            application_.RunHandler([this] { zmena1(); });
        }
        return 0;
    }
    case WM_DRAWITEM:
        DrawCloseButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC: {
        // Read-only fields keep the window colour of the other fields.
        const int index = IndexOf(reinterpret_cast<HWND>(lParam));
        if (index >= 0 &&
            Components()[static_cast<std::size_t>(index)].kind == ComponentKind::ReadOnlyEdit) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    }
    case WM_ACTIVATE:
        // Activation gives the focus to the control that had it last, at
        // first Edit1.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            const int target = focused_ >= 0 ? focused_ : 0;
            SetFocus(controls_[static_cast<std::size_t>(target)]);
            return 0;
        }
        break;
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, wParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // The main window: its end is the program's.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
