#include "ApplicationTitle.h"

#include "Utf8.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

constexpr std::size_t kMaxPathCharacters = 255;

// Lower-cases by Unicode rules where the C library knows them (its C.UTF-8
// locale), by ASCII rules otherwise; the title does not depend on the
// user's locale.
wint_t ToLower(wint_t character)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (unicode != locale_t(nullptr))
        return towlower_l(character, unicode);
    return (character >= 'A' && character <= 'Z') ? character + ('a' - 'A') : character;
}

} // namespace

std::string ApplicationTitleFromPath(std::string_view programPath)
{
    std::u32string path = DecodeUtf8(programPath);
    if (path.size() > kMaxPathCharacters)
        path.resize(kMaxPathCharacters);

    std::u32string title = path.substr(path.find_last_of(U'/') + 1);
    if (const std::size_t stop = title.find(U'.'); stop != std::u32string::npos)
        title.resize(stop);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char32_t>(ToLower(static_cast<wint_t>(title[i])));
    return EncodeUtf8(title);
}
