// Prints what a Windows shortcut (.lnk) holds, read through the system's
// own shell-link object, for the installer test under Wine: shortcut-info
// FILE prints "target=", "arguments=", "folder=" (the working folder),
// "icon=" (file,index) and "description=" lines in UTF-8. Exit code 1 when
// the file does not read as a shortcut.
#include "AnsiText.h"

#include <cstdio>
#include <objbase.h>
#include <shlguid.h>
#include <shobjidl.h>
#include <string>
#include <windows.h>

namespace {

void PrintLine(const char *name, const std::wstring &value)
{
    const std::string line = std::string(name) + "=" + Utf8FromWide(value) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// The shell link's getters fill a buffer of a given size.
template<typename Getter> std::wstring Read(Getter get)
{
    std::wstring text(4 * MAX_PATH, L'\0');
    if (FAILED(get(text.data(), static_cast<int>(text.size()))))
        return {};
    text.resize(wcslen(text.c_str()));
    return text;
}

int PrintShortcut(const wchar_t *path)
{
    IShellLinkW *link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&link))))
        return 1;
    IPersistFile *file = nullptr;
    int status = 1;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))) {
        if (SUCCEEDED(file->Load(path, STGM_READ))) {
            // The target as stored, environment variables unexpanded.
            PrintLine("target", Read([link](wchar_t *buffer, int size) {
                          return link->GetPath(buffer, size, nullptr, SLGP_RAWPATH);
                      }));
            PrintLine("arguments", Read([link](wchar_t *buffer, int size) {
                          return link->GetArguments(buffer, size);
                      }));
            PrintLine("folder", Read([link](wchar_t *buffer, int size) {
                          return link->GetWorkingDirectory(buffer, size);
                      }));
            int index = 0;
            const std::wstring icon = Read([link, &index](wchar_t *buffer, int size) {
                return link->GetIconLocation(buffer, size, &index);
            });
            PrintLine("icon", icon + L"," + std::to_wstring(index));
            PrintLine("description", Read([link](wchar_t *buffer, int size) {
                          return link->GetDescription(buffer, size);
                      }));
            status = 0;
        }
        file->Release();
    }
    link->Release();
    return status;
}

} // namespace

// The entry of a Unicode console program: the path arrives with its Czech
// letters whatever the code page.
int wmain(int argc, wchar_t **argv);

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: shortcut-info FILE.lnk\n", stderr);
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    const int status = PrintShortcut(argv[1]);
    CoUninitialize();
    return status;
}
