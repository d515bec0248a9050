// The behaviour table (WindowBehaviour.h) driven through the Win32 window
// with real input (SendInput), its messages pumped as the program's loop
// pumps them.
#include "AnsiText.h"
#include "Application.h"
#include "ApplicationTitle.h"
#include "Unit1.h"
#include "WindowBehaviour.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace {

const std::map<std::string, WORD> kVirtualKeys = {
        {"Tab", VK_TAB},   {"Return", VK_RETURN}, {"Escape", VK_ESCAPE},
        {"Left", VK_LEFT}, {"Right", VK_RIGHT},   {"Up", VK_UP},
        {"Down", VK_DOWN}, {"Space", VK_SPACE},   {"F4", VK_F4}};

// How long the pump waits for input the system has not delivered yet, and
// for the work that input starts.
constexpr DWORD kQuiet_ms = 150;
constexpr DWORD kLongestStep_ms = 2000;
// How often the box watcher looks for a message box.
constexpr UINT kBoxWatch_ms = 30;

std::vector<BoxSeen> boxesSeen;

// What the next save dialog gets: a full path to confirm (empty: cancel),
// then the answers to its overwrite question.
struct SaveScript
{
    bool armed = false;
    std::wstring path;
    std::deque<bool> answers;
    bool typed = false;
    int shown = 0;
};
SaveScript saveScript;
int rowsPlayed = 0;

// The name box of the system's save dialog: the explorer style's combo box,
// or the older edit field.
constexpr int kFileNameComboId = 0x47C;
constexpr int kFileNameEditId = 0x480;

std::wstring TextOfWindow(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void DriveSaveDialog(HWND dialog)
{
    if (!saveScript.typed) {
        ++saveScript.shown;
        saveScript.typed = true;
        if (saveScript.path.empty()) {
            saveScript.armed = false;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        HWND name = GetDlgItem(dialog, kFileNameComboId);
        if (name == nullptr)
            name = GetDlgItem(dialog, kFileNameEditId);
        SetWindowTextW(name, saveScript.path.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return;
    }
    // Still open after the answers: the overwrite was declined.
    if (saveScript.answers.empty()) {
        saveScript.armed = false;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// Runs inside the loops of message boxes and the save dialog: records an
// error box and closes it with its default button, answers the overwrite
// question, and fills in the save dialog.
BOOL CALLBACK WatchDialog(HWND window, LPARAM)
{
    wchar_t className[16] {};
    GetClassNameW(window, className, 16);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) ||
        std::wstring(className) != L"#32770")
        return TRUE;
    constexpr int kMessageTextId = 0xFFFF; // the static text of a message box
    const HWND message = GetDlgItem(window, kMessageTextId);
    if (message == nullptr) {
        if (saveScript.armed)
            DriveSaveDialog(window);
        return FALSE;
    }
    if (GetDlgItem(window, IDYES) != nullptr && saveScript.armed) {
        const bool yes = !saveScript.answers.empty() && saveScript.answers.front();
        if (!saveScript.answers.empty())
            saveScript.answers.pop_front();
        PostMessageW(window, WM_COMMAND, yes ? IDYES : IDNO, 0);
        return FALSE;
    }
    boxesSeen.push_back({Utf8FromWide(TextOfWindow(window)), Utf8FromWide(TextOfWindow(message))});
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// How often the window entered a menu mode of its own (the system menu by
// the keyboard), which no row asks for: each time it is left at once, so
// the row goes on, and counted as a failure.
int menusEntered = 0;

void CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO thread {};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) &&
        (thread.flags & (GUI_INMENUMODE | GUI_SYSTEMMENUMODE)) != 0) {
        ++menusEntered;
        EndMenu();
    }
    EnumThreadWindows(GetCurrentThreadId(), WatchDialog, 0);
}

void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD key, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

class Win32Window : public WindowBackend
{
public:
    Win32Window()
        : scratch_(std::filesystem::temp_directory_path() /
                   ("prepocet-behaviour-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(++rowsPlayed))),
          application_(std::make_unique<Application>(GetModuleHandleW(nullptr))),
          form_(std::make_unique<TForm1>(*application_))
    {
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        timer_ = SetTimer(nullptr, 0, kBoxWatch_ms, WatchBoxes);
        application_->ShowMainForm(form_->Handle());
        Pump();
    }
    ~Win32Window() override
    {
        KillTimer(nullptr, timer_);
        EXPECT_EQ(std::exchange(menusEntered, 0), 0) << "the window entered its menu";
        form_.reset();
        application_.reset();
        // A quit request left by a closed window is no business of the next.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) { }
        boxesSeen.clear();
        saveScript = {};
        // The save dialog leaves the current directory where it saved.
        std::error_code ignored;
        std::filesystem::current_path(scratch_.parent_path(), ignored);
        std::filesystem::remove_all(scratch_, ignored);
    }

    void Key(const KeySpec &key) override
    {
        const WORD virtualKey = key.key.size() == 1
                ? static_cast<WORD>(std::toupper(static_cast<unsigned char>(key.key[0])))
                : kVirtualKeys.at(key.key);
        std::vector<INPUT> inputs;
        std::vector<WORD> modifiers;
        if (key.shift)
            modifiers.push_back(VK_SHIFT);
        if (key.ctrl)
            modifiers.push_back(VK_CONTROL);
        if (key.alt)
            modifiers.push_back(VK_MENU);
        for (WORD modifier : modifiers)
            inputs.push_back(KeyInput(modifier, false));
        inputs.push_back(KeyInput(virtualKey, false));
        // Alt with a letter is let go as a quick typist lets it go, Alt
        // first: the order in which the system's default handling would see
        // Alt pressed and released alone, and enter the window's menu, had
        // the letter's key-down not reached it.
        const bool altWithLetter = key.alt && key.key.size() == 1;
        if (!altWithLetter)
            inputs.push_back(KeyInput(virtualKey, true));
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
            inputs.push_back(KeyInput(*modifier, true));
        if (altWithLetter)
            inputs.push_back(KeyInput(virtualKey, true));
        Send(inputs);
        Pump();
    }
    void Type(std::string_view text) override
    {
        for (wchar_t character : WideFromUtf8(text)) {
            INPUT input {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
            INPUT release = input;
            release.ki.dwFlags |= KEYEVENTF_KEYUP;
            Send({input, release});
        }
        Pump();
    }
    void Click(Control control) override
    {
        RECT bounds {};
        GetWindowRect(Window(control), &bounds);
        SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        INPUT press {};
        press.type = INPUT_MOUSE;
        press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        INPUT release = press;
        release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        Send({press, release});
        Pump();
    }
    void Focus(Control control) override
    {
        SetFocus(Window(control));
        Pump();
    }
    void SetText(Control control, std::string_view text) override
    {
        SetWindowTextW(Window(control), WideFromUtf8(text).c_str());
        Pump();
    }
    void Close() override
    {
        // As the close box of the caption does.
        PostMessageW(form_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }

    void AnswerSaveDialog(const std::string &name, const std::vector<bool> &answers) override
    {
        saveScript = {true, name.empty() ? std::wstring() : (scratch_ / name).wstring(),
                      std::deque<bool>(answers.begin(), answers.end()), false, saveScript.shown};
    }
    void WriteFile(const std::string &name, const std::string &bytes) override
    {
        std::ofstream(scratch_ / name, std::ios::binary) << bytes;
    }
    int SaveDialogsShown() override { return saveScript.shown; }
    std::optional<std::string> FileBytes(const std::string &name) override
    {
        std::ifstream file(scratch_ / name, std::ios::binary);
        if (!file)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::string Text(Control control) override
    {
        return Utf8FromWide(TextOfWindow(Window(control)));
    }
    std::optional<Control> Focused() override
    {
        const HWND focused = GetFocus();
        for (std::size_t i = 0; focused != nullptr && i < kControlCount; ++i) {
            const HWND control = Window(static_cast<Control>(i));
            if (focused == control || GetParent(focused) == control)
                return static_cast<Control>(i);
        }
        return std::nullopt;
    }
    bool ListOpen(Control control) override
    {
        return SendMessageW(Window(control), CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    bool WindowOpen() override { return !quit_ && IsWindow(form_->Handle()); }
    std::vector<BoxSeen> TakeBoxes() override { return std::exchange(boxesSeen, {}); }

    HWND Form() const { return form_->Handle(); }
    // The controls carry their place in the form's description as their id.
    HWND Window(Control control) const
    {
        return GetDlgItem(form_->Handle(), static_cast<int>(Index(control)) + 1);
    }
    HWND ApplicationWindow() const { return application_->Window(); }
    // A system command, as the caption's buttons and the taskbar send it.
    void Command(HWND window, WPARAM command)
    {
        PostMessageW(window, WM_SYSCOMMAND, command, 0);
        Pump();
    }

private:
    // Dispatches what arrives, as the program's loop does, until no input
    // has come for a while. The window's own timers and paints go on.
    void Pump()
    {
        const DWORD start = GetTickCount();
        DWORD quietSince = start;
        while (GetTickCount() - quietSince < kQuiet_ms &&
               GetTickCount() - start < kLongestStep_ms) {
            MSG message;
            if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            const bool input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                    (message.message > WM_MOUSEMOVE && message.message <= WM_MOUSELAST) ||
                    message.message == WM_SYSCOMMAND || message.message == WM_CLOSE;
            if (input)
                quietSince = GetTickCount();
            if (message.message == WM_QUIT) {
                quit_ = true;
                continue;
            }
            if (form_->Handle() != nullptr && form_->PreTranslateKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    std::filesystem::path scratch_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<TForm1> form_;
    UINT_PTR timer_ = 0;
    bool quit_ = false;
};

class Win32WindowBehaviour : public testing::TestWithParam<BehaviourRow>
{
};

TEST_P(Win32WindowBehaviour, FollowsTheTable)
{
    Win32Window window;
    PlayRow(window, GetParam(), ProgramTitle());
}

// The caption's minimize button minimizes the whole program, as its
// taskbar button shows; a click on that button brings the window back
// active. The window minimized on its own would leave the taskbar button
// with nothing to restore.
TEST(Win32Window, MinimizeAndRestoreActOnTheWholeProgram)
{
    Win32Window window;
    window.Command(window.Form(), SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(window.ApplicationWindow()));
    EXPECT_FALSE(IsWindowVisible(window.Form()));
    window.Command(window.ApplicationWindow(), SC_RESTORE);
    EXPECT_FALSE(IsIconic(window.ApplicationWindow()));
    EXPECT_TRUE(IsWindowVisible(window.Form()));
    EXPECT_FALSE(IsIconic(window.Form()));
    EXPECT_EQ(GetActiveWindow(), window.Form());
    EXPECT_TRUE(window.WindowOpen());
}

SIZE TextExtentIn(HWND control)
{
    const std::wstring text = TextOfWindow(control);
    const HDC dc = GetDC(control);
    const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return {size.cx, metrics.tmHeight};
}

// Drawn with the metrics of Windows' "MS Sans Serif", the layout keeps its
// design size at 96 dpi, no label runs under its neighbour and the typical
// results show whole in their fields. Wine's wider substitute, 12 pixels
// high, shrank the layout and cut "Zeměpisná šířka" and "E14°25'3.928''".
TEST(Win32Window, NothingIsCutAtTheDesignTextHeight)
{
    Win32Window window;
    for (const auto &[control, text] : {std::pair {Control::Edit1, "50"},
                                        {Control::Edit3, "5"},
                                        {Control::Edit4, "0"},
                                        {Control::Edit5, "14"},
                                        {Control::Edit6, "25"},
                                        {Control::Edit7, "0"},
                                        {Control::Edit9, "300"}})
        window.SetText(control, text);
    window.Key(ParseKey("Return"));
    ASSERT_EQ(window.Text(Control::Edit11), "1043423.5");
    EXPECT_EQ(TextExtentIn(window.Window(Control::Edit1)).cy, kForm1.textHeight_px);

    std::vector<std::pair<Control, RECT>> placed;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        RECT bounds {};
        GetWindowRect(window.Window(static_cast<Control>(i)), &bounds);
        placed.emplace_back(static_cast<Control>(i), bounds);
    }
    for (const auto &[label, bounds] : placed) {
        if (Describe(label).kind != ControlKind::Label)
            continue;
        for (const auto &[other, otherBounds] : placed) {
            RECT overlap {};
            EXPECT_TRUE(other == label || !IntersectRect(&overlap, &bounds, &otherBounds))
                    << Describe(label).name << " runs under " << Describe(other).name;
        }
    }
    for (Control result :
         {Control::Edit2, Control::Edit8, Control::Edit10, Control::Edit11, Control::Edit12}) {
        const HWND field = window.Window(result);
        const DWORD margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
        RECT client {};
        GetClientRect(field, &client);
        EXPECT_LE(TextExtentIn(field).cx, client.right - LOWORD(margins) - HIWORD(margins))
                << Describe(result).name << " " << window.Text(result);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Win32WindowBehaviour, testing::ValuesIn(BehaviourTable()),
                         [](const testing::TestParamInfo<BehaviourRow> &row) {
                             return std::string(row.param.name);
                         });

} // namespace
