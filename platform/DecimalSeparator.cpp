#include "DecimalSeparator.h"

#include <atomic>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

std::atomic<char> currentSeparator {'.'};

} // namespace

char DecimalSeparator()
{
    return currentSeparator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator)
{
    currentSeparator.store(separator, std::memory_order_relaxed);
}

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

void ReadDecimalSeparatorFromSystem()
{
    SetDecimalSeparator(SystemDecimalSeparator());
}
