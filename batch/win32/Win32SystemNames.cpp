// The program's own file on Windows, asked for in UTF-16, so that a folder
// with letters outside the ANSI code page keeps them.
#include "SystemNames.h"

#include "AnsiText.h"

#include <windows.h>

namespace batch {

std::string RunningProgramPath()
{
    // Long paths (beyond MAX_PATH) need a larger buffer: doubled until the
    // name fits, which GetModuleFileNameW tells by filling it.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
                GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

} // namespace batch
