#include "Unit1.h"

#include "AnsiText.h"
#include "CloseButton.h"
#include "ConversionCommand.h"
#include "FieldText.h"
#include "KeyboardRules.h"
#include "ModalScope.h"
#include "ResultsFile.h"
#include "SaveDialog.h"

#include <commctrl.h>
#include <stdexcept>

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";

// The high bit means down; the low one is only the toggle state. GetKeyState answers as of the
// message being handled, not of this instant.
bool KeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// The system's keys as the window's rules name them.
constexpr std::pair<WPARAM, Key> kKeys[] = {{VK_TAB, Key::Tab},       {VK_RETURN, Key::Enter},
                                            {VK_ESCAPE, Key::Escape}, {VK_LEFT, Key::Left},
                                            {VK_RIGHT, Key::Right},   {VK_UP, Key::Up},
                                            {VK_DOWN, Key::Down}};

KeyPress KeyPressOf(const MSG &message)
{
    KeyPress press {Key::Other};
    for (const auto &[virtualKey, ruleKey] : kKeys) {
        if (message.wParam == virtualKey)
            press.key = ruleKey;
    }
    // The key code of a letter is its capital, with or without Shift.
    if (message.wParam >= 'A' && message.wParam <= 'Z') {
        press.key = Key::Letter;
        press.letter = static_cast<char>(message.wParam);
    }
    press.shift = KeyHeld(VK_SHIFT);
    press.ctrl = KeyHeld(VK_CONTROL);
    press.alt = message.message == WM_SYSKEYDOWN || KeyHeld(VK_MENU);
    return press;
}

// A character typed with Alt held (WM_SYSCHAR): a letter in either case,
// or another key.
KeyPress AltCharacterOf(const MSG &message)
{
    KeyPress press {Key::Other};
    const WPARAM character = message.wParam;
    if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) {
        press.key = Key::Letter;
        press.letter = static_cast<char>(character & ~WPARAM {0x20});
    }
    press.shift = KeyHeld(VK_SHIFT);
    press.ctrl = KeyHeld(VK_CONTROL);
    press.alt = true;
    return press;
}

} // namespace

TForm1::TForm1(Application &application) : application_(application)
{
    const HINSTANCE instance = application_.Instance();
    // Loaded without LR_SHARED, so the icon belongs to this object and the destructor destroys it.
    windowIcon_ = static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, 0, 0, 0));
    door_ = LoadGlyph(instance, L"BBCLOSE");
    doorDisabled_ = LoadGlyph(instance, L"BBCLOSEDISABLED");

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
    window_ =
            CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, WideFromUtf8(kForm1.caption).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
                            kForm1.left, kForm1.top, kForm1.width, kForm1.height,
                            application_.Window(), nullptr, instance, this);
    if (window_ == nullptr)
        throw std::runtime_error("the window cannot be created");
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon_));
    fonts_ = std::make_unique<FormFonts>();
    const BuiltControls built = CreateControls(window_, *fonts_);
    controls_ = built.windows;
    // The focusable controls take the first indexes of controls_. Each index becomes the subclass
    // id, from which ControlProc knows the control; a combo box's inner edit gets the index of its
    // box, since that edit is what holds the focus.
    for (std::size_t i = 0; i < kFocusableControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        SetWindowSubclass(controls_[i], ControlProc, i, reinterpret_cast<DWORD_PTR>(this));
        if (Describe(control).kind == ControlKind::ComboBox)
            SetWindowSubclass(EditOfComboBox(controls_[i]), ControlProc, i,
                              reinterpret_cast<DWORD_PTR>(this));
    }
    CreateHints(window_, controls_, hints_);
    ShowActiveButton(kDefaultButton);
    client_ = std::make_unique<ScrolledClient>(window_, built.extent);
    // Any WM_SIZE that came before client_ existed was passed over, so the bars are set here.
    client_->Update();
}

// The window goes first, while fonts_, client_ and controller_ still exist, because its last
// messages are handled by this object; the icons follow once nothing draws with them. After a
// normal close WM_NCDESTROY has already set window_ to null and only the icons are left.
TForm1::~TForm1()
{
    if (window_ != nullptr)
        DestroyWindow(window_);
    for (HICON icon : {windowIcon_, door_, doorDisabled_})
        DestroyIcon(icon);
}

// A window matches directly or through its immediate parent, which finds the combo box of an inner
// edit. Null, as from a WM_COMMAND without a control, gives no control.
std::optional<Control> TForm1::ControlOfWindow(HWND window) const
{
    for (std::size_t i = 0; window != nullptr && i < kFocusableControlCount; ++i) {
        if (controls_[i] == window || GetParent(window) == controls_[i])
            return static_cast<Control>(i);
    }
    return std::nullopt;
}

std::string TForm1::TextOf(Control control) const
{
    const HWND window = Window(control);
    // One more unit for the terminating zero: for "12" the buffer has 3, GetWindowTextW returns 2
    // and the text is cut to that.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

// Field texts are Windows-1250; they are shown and typed as Unicode, so
// Czech letters look right whatever the system's code page.
void TForm1::SetTextOf(Control control, std::string_view text)
{
    SetWindowTextW(Window(control), WideFromUtf8(HeldFieldText(text)).c_str());
}

std::string TForm1::InputText(InputField field) const
{
    return TextOf(ControlOf(field));
}

void TForm1::SetInputText(InputField field, std::string_view text)
{
    const Control control = ControlOf(field);
    if (TextOf(control) == text)
        return;
    // An edit field reports the change itself (EN_CHANGE, zmena1); a combo
    // box reports only what the user types.
    SetTextOf(control, text);
    if (Describe(control).kind == ControlKind::ComboBox)
        zmena1();
}

std::string TForm1::ResultText(ResultField field) const
{
    return TextOf(ControlOf(field));
}

void TForm1::SetResultText(ResultField field, std::string_view text)
{
    SetTextOf(ControlOf(field), text);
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
    SaveResultsAs(*this);
}

void TForm1::ShowFailure(const std::string &message)
{
    application_.ShowErrorBox(message);
}

std::optional<std::string> TForm1::AskResultsFileName()
{
    // Works on a copy, so that Cancel keeps the path confirmed earlier, which the next dialog
    // offers.
    std::wstring chosen = fileName_;
    {
        const ModalScope modal(application_.Window(), window_);
        if (!ExecuteSaveDialog(application_.Window(), chosen))
            return std::nullopt;
    }
    fileName_ = chosen;
    return CodePageFromWide(fileName_, CP_ACP);
}

void TForm1::CloseWindow()
{
    // Posted, not sent: the request comes from inside a button's click, and the window with that
    // button must not be destroyed before the click has returned.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::PressButton(Control button)
{
    // Goes straight to the controller without a click message, so the focus stays where it is.
    controller_.ButtonClicked(button);
}

void TForm1::ShowActiveButton(Control active)
{
    // BitBtn1 is left out because BM_SETSTYLE would replace its owner-drawn style; it is repainted
    // instead, and WM_DRAWITEM then asks the controller for the active button.
    for (Control button : {Control::Button1, Control::Button3})
        SendMessageW(Window(button), BM_SETSTYLE,
                     button == active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    InvalidateRect(Window(Control::BitBtn1), nullptr, TRUE);
}

void TForm1::ShowHeldInput(InputField field, const std::string &held)
{
    // A character is one UTF-16 unit or two; each becomes one "?", so the
    // caret keeps its place or moves left, never past the end.
    const Control control = ControlOf(field);
    const bool box = Describe(control).kind == ControlKind::ComboBox;
    const HWND edit = box ? EditOfComboBox(Window(control)) : Window(control);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // For an edit field this raises EN_CHANGE and enters FormController::InputEdited again; the
    // text now equals its held form, so the second pass does not come back here.
    SetTextOf(control, held);
    SendMessageW(edit, EM_SETSEL, start, end);
}

void TForm1::FocusByKeyboard(Control control, bool)
{
    const HWND window = Window(control);
    // ControlProc sees WM_SETFOCUS before SetFocus returns, so the controller has already reacted,
    // with a conversion where entering the control calls for one.
    SetFocus(window);
    // Entering a field from the keyboard selects its whole text.
    switch (Describe(control).kind) {
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit:
        SendMessageW(window, EM_SETSEL, 0, -1);
        break;
    case ControlKind::ComboBox:
        SendMessageW(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        break;
    default:
        break;
    }
}

bool TForm1::PreTranslateKey(const MSG &message)
{
    // Alt with a letter acts on the character it is translated into, as a
    // dialog's accelerators do; its key-down goes on to the system, whose
    // default handling would otherwise see Alt pressed and released alone
    // and enter the window's menu.
    const bool altCharacter = message.message == WM_SYSCHAR;
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN && !altCharacter)
        return false;
    const KeyPress press = altCharacter ? AltCharacterOf(message) : KeyPressOf(message);
    if (message.message == WM_SYSKEYDOWN && press.key == Key::Letter)
        return false;
    const auto focused = ControlOfWindow(message.hwnd);
    if (!focused)
        return false;
    const bool listOpen = Describe(*focused).kind == ControlKind::ComboBox &&
            SendMessageW(Window(*focused), CB_GETDROPPEDSTATE, 0, 0);
    return controller_.KeyPressed(press, *focused, listOpen);
}

void TForm1::OnCommand(Control control, int code)
{
    const ControlKind kind = Describe(control).kind;
    if (code == BN_CLICKED && IsButton(control)) {
        controller_.ButtonClicked(control);
    } else if ((code == EN_CHANGE && kind == ControlKind::Edit) || code == CBN_EDITCHANGE) {
        // Read-only fields also send EN_CHANGE when results are written. They must not get here,
        // or writing a result would empty the results.
        controller_.InputEdited(control);
    } else if (code == CBN_SELCHANGE) {
        // The box's text becomes the chosen item, one of the form's, before
        // the change is reported.
        const LRESULT item = SendMessageW(Window(control), CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is chosen; the text then stays as
        // it is.
        const auto &items = Describe(control).items;
        if (item >= 0 && static_cast<std::size_t>(item) < items.size())
            SetTextOf(control, items[static_cast<std::size_t>(item)]);
        controller_.Run(&FormPort::zmena1);
    }
}

// A read-only edit asks for its colours with WM_CTLCOLORSTATIC, as labels do, so the two are told
// apart here. The brush returned is the system's and must not be deleted.
LRESULT TForm1::OnControlColour(HWND control, HDC dc)
{
    // Read-only fields keep the window colour of the other fields.
    const auto index = ControlOfWindow(control);
    if (!index || Describe(*index).kind != ControlKind::ReadOnlyEdit)
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

void TForm1::OnActivate()
{
    // Activation gives the focus to the control that had it last, at first
    // Edit1.
    SetFocus(Window(controller_.LastFocused().value_or(Control::Edit1)));
}

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR index, DWORD_PTR form)
{
    if (message == WM_SETFOCUS) {
        // The control finishes taking the focus first, because FocusGained may run a conversion
        // and open an error box.
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        // The focus coming back from a box, a dialog or another program
        // comes from no control of the window.
        auto *view = reinterpret_cast<TForm1 *>(form);
        view->controller_.FocusGained(
                static_cast<Control>(index),
                view->ControlOfWindow(reinterpret_cast<HWND>(wParam)).has_value());
        return result;
    }
    // The subclass has to come off before the window is gone; the message still goes on to the
    // control.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, ControlProc, index);
    return DefSubclassProc(control, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // window_ is set here because messages arrive before CreateWindowExW returns and Handle needs
    // it.
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *form = static_cast<TForm1 *>(create->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // The last message: clearing window_ keeps the destructor from destroying the window a second
    // time.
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
    case WM_COMMAND:
        if (const auto control = ControlOfWindow(reinterpret_cast<HWND>(lParam)))
            OnCommand(*control, HIWORD(wParam));
        return 0;
    case WM_DRAWITEM:
        DrawCloseButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam),
                        {fonts_->Window(), door_, doorDisabled_,
                         controller_.ActiveButton() == Control::BitBtn1});
        return TRUE;
    case WM_CTLCOLORSTATIC:
        return OnControlColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        // The high word is nonzero while minimized. Returning 0 skips the default handling, which
        // would give the focus to the window itself instead of a control.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            OnActivate();
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Minimizing the main window minimizes the program: its taskbar
        // button, which brings the window back.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            // The low four bits of the command are used by the system itself, hence the mask. The
            // default handling would minimize this window alone.
            application_.Minimize();
            return 0;
        }
        break;
    case WM_SIZE:
        if (client_)
            client_->Update();
        return 0;
    case WM_HSCROLL:
        client_->Scroll(SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        client_->Scroll(SB_VERT, wParam);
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
