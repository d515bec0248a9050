// The program's texts in the user's language: its messages, the summary,
// the help, the version and the error column's reasons. Each is written in
// English in the code, as a whole sentence with placeholders, and passed
// through one of the calls below; xgettext finds them by these names
// (po/CMakeLists.txt), and po/LANGUAGE.po holds their translations.
//
// The language is chosen once, by UseUserLanguage. On POSIX systems the C
// library's gettext does the work, with the usual variables (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG) and the catalogues compiled by msgfmt into
// share/locale/LANGUAGE/LC_MESSAGES/prepocet-batch.mo beside the program's
// folder. Windows has no gettext: the same catalogues are compiled into the
// program (MessageCatalogue.h), and the language is the user's interface
// language unless those variables name one.
//
// Placeholders are "%s", or "%1$s", "%2$s" where a translation puts them in
// another order; "%%" is a percent sign. Numbers are passed as their digits.
// Without a chosen language, and for a language without a catalogue, the
// English texts are used as they stand.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace batch {

// The name of the program's catalogues.
inline constexpr const char *kMessageDomain = "prepocet-batch";
// The folder of the catalogues relative to the program's folder, as in the
// build folder and the installation.
inline constexpr const char *kInstalledLocaleFolder = "../share/locale";

// Chooses the language of the texts from the user's settings. Called once
// from main before any thread starts; a test that changes the environment
// calls it again.
void UseUserLanguage();

// Whether the texts are translated: false while they are English.
bool MessagesTranslated();

// A text's translation, or the English text itself.
const char *Translate(const char *english);

// The translation of a text that names a number, in the grammatical form
// the language uses for n: English has one form for 1 and one for any other
// number, Czech one for 1, one for 2 to 4 and one for the rest.
const char *TranslatePlural(const char *singular, const char *plural, std::uint64_t n);

// The same for the error column's reasons, which xgettext marks for the
// translator: their own words may hold no tab, semicolon or comma, as those
// split the columns of a line.
const char *TranslateErrorColumn(const char *english);
const char *TranslateErrorColumnPlural(const char *singular, const char *plural, std::uint64_t n);

// The pattern with its placeholders filled by args in turn ("%s") or by
// number ("%2$s"); a placeholder without an argument is left empty.
std::string FormatText(std::string_view pattern, std::span<const std::string_view> args);
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace batch
