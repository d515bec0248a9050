// The program's texts through the C library's gettext, with the catalogues
// beside the program's folder.
#include "Messages.h"

#include "SystemNames.h"

#include <clocale>
#include <cstring>
#include <libintl.h>

namespace batch {

namespace {

// The C library's own texts, such as strerror's reasons, which the
// messages quote.
constexpr const char *kSystemDomain = "libc";

bool gTranslated = false;

} // namespace

void UseUserLanguage()
{
    // Only the language of messages follows the user: numbers, character
    // classes and everything else stay as the C locale has them.
    std::setlocale(LC_MESSAGES, "");
    const std::string program = RunningProgramPath();
    if (!program.empty()) {
        const std::string folder = Utf8FromPath(
                (PathFromUtf8(program).parent_path() / kInstalledLocaleFolder).lexically_normal());
        bindtextdomain(kMessageDomain, folder.c_str());
    }
    // The catalogues are UTF-8, as the program's texts are. The C library
    // would otherwise turn its translations into the character set of the
    // C locale's LC_CTYPE, ASCII, with "?" for every Czech letter.
    bind_textdomain_codeset(kMessageDomain, "UTF-8");
    bind_textdomain_codeset(kSystemDomain, "UTF-8");
    // A catalogue that is found gives its header for the empty text.
    gTranslated = *dgettext(kMessageDomain, "") != '\0';
    // With English messages the system's reasons stay English too, as they
    // always were, rather than in a language the program does not speak.
    if (!gTranslated)
        std::setlocale(LC_MESSAGES, "C");
}

bool MessagesTranslated()
{
    return gTranslated;
}

const char *Translate(const char *english)
{
    return dgettext(kMessageDomain, english);
}

const char *TranslatePlural(const char *singular, const char *plural, std::uint64_t n)
{
    return dngettext(kMessageDomain, singular, plural, static_cast<unsigned long>(n));
}

} // namespace batch
