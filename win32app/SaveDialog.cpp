#include "SaveDialog.h"

#include <commdlg.h>

namespace {

// The file-name buffer, terminating zero included.
constexpr std::size_t kFileNameCharacters = 260;
// One entry, "Textový soubor", for three kinds of file; the list ends with
// two zeros.
constexpr wchar_t kFilter[] = L"Textov\u00FD soubor\0*.txt;*.doc;*.wri\0";
constexpr wchar_t kDefaultExtension[] = L"txt";
// The explorer-style dialog exists from Windows 4.0 on.
constexpr unsigned kExplorerMajorVersion = 4;

// Centred horizontally, a third of the free height above it.
void Place(HWND dialog)
{
    RECT bounds {};
    GetWindowRect(dialog, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 3;
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        return TRUE;
    }
    return 0;
}

} // namespace

bool ExecuteSaveDialog(HWND owner, std::wstring &fileName)
{
    std::wstring buffer = fileName.substr(0, kFileNameCharacters - 1);
    buffer.resize(kFileNameCharacters, L'\0');

    const bool explorer = LOBYTE(LOWORD(GetVersion())) >= kExplorerMajorVersion;
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(kFileNameCharacters);
    dialog.lpstrDefExt = kDefaultExtension;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK | (explorer ? OFN_EXPLORER : 0);
    dialog.lpfnHook = explorer ? ExplorerHook : OldStyleHook;
    if (!GetSaveFileNameW(&dialog))
        return false;
    fileName = buffer.c_str();
    return true;
}
