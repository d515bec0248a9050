// The running program's file on Windows, where "\" separates the
// directories of a path and the title is lower-cased by the ANSI code page's
// rules.
#include "ProgramFile.h"

#include "AnsiText.h"

#include <windows.h>

namespace {

// The title has always been made from at most 255 characters of the path.
constexpr DWORD kPathBufferSize = 256;

} // namespace

std::string ProgramPath()
{
    char path[kPathBufferSize] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, kPathBufferSize);
    if (length == 0)
        return {};
    // The file name is read as if it were in the OEM code page and turned
    // into the ANSI one, in place, as the title has always been made.
    OemToCharA(path, path);
    return Utf8FromWide(WideFromCodePage(path, CP_ACP));
}

std::size_t FileNameStart(std::u32string_view path)
{
    return path.find_last_of(U'\\') + 1;
}

char32_t TitleLowerCase(char32_t character)
{
    // The character's one byte in the ANSI code page, lower-cased there; a
    // character that the page cannot hold as one byte stays as it is.
    if (character > 0xFFFF)
        return character;
    const wchar_t wide = static_cast<wchar_t>(character);
    char ansi[2] = {};
    BOOL lost = FALSE;
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide, 1, ansi, 2, nullptr, &lost) != 1 ||
        lost)
        return character;
    // Given a character in its low word instead of a pointer, CharLowerA
    // returns the lower-case character there.
    const auto lowered = reinterpret_cast<ULONG_PTR>(CharLowerA(
            reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<unsigned char>(ansi[0])))));
    const char lowerAnsi = static_cast<char>(lowered & 0xFF);
    wchar_t lowerWide = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &lowerAnsi, 1, &lowerWide, 1) != 1)
        return character;
    return lowerWide;
}
