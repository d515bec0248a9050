// The running program's file on POSIX systems, where "/" separates the
// directories of a path.
#include "ProgramFile.h"

#include <climits>
#include <cstdlib>
#include <cwctype>
#include <locale.h>

std::string ProgramPath()
{
    // The link names the file itself, whatever name started the program.
    char resolved[PATH_MAX];
    if (::realpath("/proc/self/exe", resolved) == nullptr)
        return {};
    return resolved;
}

std::size_t FileNameStart(std::u32string_view path)
{
    return path.find_last_of(U'/') + 1;
}

char32_t TitleLowerCase(char32_t character)
{
    // Unicode rules where the C library knows them (its C.UTF-8 locale),
    // ASCII rules otherwise.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (unicode != locale_t(nullptr))
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(character), unicode));
    return (character >= U'A' && character <= U'Z') ? character + (U'a' - U'A') : character;
}
