/*
 * Fills one OPENFILENAMEW from the form's constants, shows the system save dialog and hands back
 * the confirmed path. A hook moves the dialog into place as it opens, and which hook fits depends
 * on whether the explorer-style dialog is used. The strings and the path buffer are locals that
 * the structure only points to, so they must outlive the call.
 */
#include "SaveDialog.h"

#include "AnsiText.h"
#include "FormDescription.h"

#include <commdlg.h>

namespace {

// The file-name buffer, terminating zero included.
constexpr std::size_t kFileNameCharacters = 260;
// The form's one entry: its name, its patterns joined by ";", and the zero
// that ends the list.
std::wstring Filter()
{
    // With the name "Text" and the patterns "*.txt" and "*.csv" the result reads Text, zero,
    // *.txt;*.csv, zero, zero.
    std::wstring filter = WideFromUtf8(kSaveFilterName) + L'\0';
    for (const char *pattern : kSaveFilterPatterns)
        filter += WideFromUtf8(pattern) + (pattern == kSaveFilterPatterns.back() ? L"" : L";");
    return filter + L'\0' + L'\0';
}
// The explorer-style dialog exists from Windows 4.0 on.
constexpr unsigned kExplorerMajorVersion = 4;

void Place(HWND dialog)
{
    RECT bounds {};
    GetWindowRect(dialog, &bounds);
    const Point place =
            SaveDialogPlace(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                            bounds.right - bounds.left, bounds.bottom - bounds.top);
    SetWindowPos(dialog, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CALLBACK ExplorerHook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    // The hook's window is a child of the explorer-style dialog.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR *>(lParam)->code == CDN_INITDONE)
        Place(GetParent(child));
    return 0;
}

UINT_PTR CALLBACK OldStyleHook(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        Place(dialog);
        // TRUE leaves the initial focus to the system.
        return TRUE;
    }
    return 0;
}

} // namespace

bool ExecuteSaveDialog(HWND owner, std::wstring &fileName)
{
    // One place stays free for the terminating zero, so a longer name is cut to 259 characters.
    std::wstring buffer = fileName.substr(0, kFileNameCharacters - 1);
    buffer.resize(kFileNameCharacters, L'\0');

    const bool explorer = LOBYTE(LOWORD(GetVersion())) >= kExplorerMajorVersion;
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    const std::wstring filter = Filter();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(kFileNameCharacters);
    const std::wstring defaultExtension = WideFromUtf8(kSaveDefaultExtension);
    dialog.lpstrDefExt = defaultExtension.c_str();
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK | (explorer ? OFN_EXPLORER : 0);
    dialog.lpfnHook = explorer ? ExplorerHook : OldStyleHook;
    if (!GetSaveFileNameW(&dialog))
        return false;
    // Taken up to the first zero, so the padding does not reach fileName.
    fileName = buffer.c_str();
    return true;
}
