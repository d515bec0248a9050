// The program's texts on Windows, which has no gettext: the catalogues
// compiled into the program, in the language the user's settings choose
// (LanguageChoice.h): the variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// when they are set, as under a POSIX shell, else the user's interface
// language.
#include "Messages.h"

#include "AnsiText.h"
#include "EmbeddedCatalogues.h"
#include "LanguageChoice.h"
#include "MessageCatalogue.h"

#include <vector>

#include <windows.h>

namespace batch {

namespace {

MessageCatalogue gCatalogue;

std::string Variable(const wchar_t *name)
{
    wchar_t value[256] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    if (length == 0 || length >= 256)
        return {};
    return Utf8FromWide(std::wstring_view(value, length));
}

// The two letters of the user's interface language, "cs" for Czech.
std::string InterfaceLanguage()
{
    wchar_t name[16] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    const int length = GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, name, 16);
    if (length <= 1)
        return {};
    return Utf8FromWide(std::wstring_view(name, static_cast<std::size_t>(length - 1)));
}

} // namespace

void UseUserLanguage()
{
    std::vector<std::string_view> available;
    for (const EmbeddedCatalogue &catalogue : EmbeddedCatalogues())
        available.push_back(catalogue.language);
    const LanguageSettings settings {Variable(L"LANGUAGE"), Variable(L"LC_ALL"),
                                     Variable(L"LC_MESSAGES"), Variable(L"LANG"),
                                     InterfaceLanguage()};
    const std::string language = ChooseLanguage(settings, available);
    gCatalogue = MessageCatalogue();
    for (const EmbeddedCatalogue &catalogue : EmbeddedCatalogues()) {
        if (catalogue.language == language)
            gCatalogue = MessageCatalogue(catalogue.bytes);
    }
}

bool MessagesTranslated()
{
    return !gCatalogue.Empty();
}

const char *Translate(const char *english)
{
    const char *translation = gCatalogue.Find(english);
    return translation ? translation : english;
}

const char *TranslatePlural(const char *singular, const char *plural, std::uint64_t n)
{
    if (const char *translation = gCatalogue.FindPlural(singular, n))
        return translation;
    return n == 1 ? singular : plural;
}

} // namespace batch
