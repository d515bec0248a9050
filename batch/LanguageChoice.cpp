/*
 * Reduces the settings to one colon-separated list and returns the first entry found in the
 * available languages, or empty for none.
 */
#include "LanguageChoice.h"

#include <algorithm>

namespace batch {

namespace {

bool IsCLocale(std::string_view name)
{
    return name == "C" || name == "POSIX";
}

// A locale name without its character set and modifier: "cs_CZ.UTF-8@euro"
// gives "cs_CZ".
std::string_view WithoutCodeset(std::string_view name)
{
    // An absent mark gives npos, the largest value, so min takes the earlier mark or keeps the
    // whole name.
    return name.substr(0, std::min(name.find('.'), name.find('@')));
}

} // namespace

std::string ChooseLanguage(const LanguageSettings &settings,
                           std::span<const std::string_view> available)
{
    const std::string &locale = !settings.all.empty() ? settings.all
            : !settings.messages.empty()              ? settings.messages
            : !settings.lang.empty()                  ? settings.lang
                                                      : settings.system;
    if (IsCLocale(locale))
        return {};
    // Both arms are const std::string lvalues, so the view points into settings and not at a
    // temporary.
    const std::string_view wanted = !settings.language.empty() ? settings.language : locale;
    std::size_t start = 0;
    // The last entry sets end to the size, so start becomes size + 1 and the loop stops.
    while (start <= wanted.size()) {
        std::size_t end = wanted.find(':', start);
        if (end == std::string_view::npos)
            end = wanted.size();
        const std::string_view name = wanted.substr(start, end - start);
        // "C" in the list ends it: the texts as written.
        if (IsCLocale(name))
            return {};
        const std::string_view full = WithoutCodeset(name);
        const std::string_view language = full.substr(0, full.find('_'));
        // For "cs_CZ:en", "cs" is tried before "en"; an empty entry matches nothing.
        for (const std::string_view candidate : {full, language}) {
            if (!candidate.empty() &&
                std::find(available.begin(), available.end(), candidate) != available.end())
                return std::string(candidate);
        }
        start = end + 1;
    }
    return {};
}

} // namespace batch
