// Prints the texts of a Windows program's window, for the tests that drive
// the program under Wine from outside: window-texts CAPTION prints the text
// of each control of the visible top-level window with that caption, in
// the order of the window's children, one a line in UTF-8. Exit code 1 when
// no such window with controls is open.
#include "AnsiText.h"

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct Search
{
    std::wstring caption;
    HWND found = nullptr;
};

// Asked by message: GetWindowText answers for another program's control
// with the caption the system keeps, not the text that an edit field holds.
std::wstring TextOf(HWND window)
{
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

BOOL CALLBACK FindWindowWithControls(HWND window, LPARAM searchAddress)
{
    auto *search = reinterpret_cast<Search *>(searchAddress);
    if (IsWindowVisible(window) && TextOf(window) == search->caption &&
        GetWindow(window, GW_CHILD) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// The entry of a Unicode console program: the caption arrives with its
// Czech letters whatever the code page.
int wmain(int argc, wchar_t **argv);

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: window-texts CAPTION\n", stderr);
        return 2;
    }
    Search search {argv[1]};
    EnumWindows(FindWindowWithControls, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return 1;
    for (HWND child = GetWindow(search.found, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string line = Utf8FromWide(TextOf(child)) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return 0;
}
