// The system's decimal symbol on POSIX systems: the LC_NUMERIC category of
// the environment.
#include "DecimalSeparator.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

char SystemDecimalSeparator()
{
    // An empty name asks for the category as the environment sets it, with
    // the usual precedence of LC_ALL, LC_NUMERIC and LANG.
    locale_t systemLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (systemLocale == static_cast<locale_t>(nullptr))
        return '.';
    const char *symbol = nl_langinfo_l(RADIXCHAR, systemLocale);
    const char separator = (symbol != nullptr && std::strlen(symbol) == 1) ? symbol[0] : '.';
    freelocale(systemLocale);
    return separator;
}
