// Which language the program speaks where it chooses one itself (Windows),
// by the rules GNU gettext follows on POSIX systems, so that the same
// settings give the same language on both.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace batch {

struct LanguageSettings
{
    // The variables, empty when unset: a list of languages by priority
    // ("cs:en"), and locale names ("cs_CZ.UTF-8").
    std::string language;    // LANGUAGE
    std::string all;         // LC_ALL
    std::string messages;    // LC_MESSAGES
    std::string lang;        // LANG
    std::string system = {}; // the system's interface language ("cs"), when no variable names one
};

// The first of the available languages that the settings ask for, or empty
// for English. The locale is the first of LC_ALL, LC_MESSAGES and LANG that
// is set, else the system's language; the C locale ("C", "POSIX") is
// English whatever LANGUAGE says. Otherwise LANGUAGE's list is tried in
// turn when it is set, else the locale; a name such as "cs_CZ.UTF-8" is
// tried as "cs_CZ", then "cs".
std::string ChooseLanguage(const LanguageSettings &settings,
                           std::span<const std::string_view> available);

} // namespace batch
