// ParseReal on arbitrary bytes with either decimal separator. It must return
// a finite value equal to the C library's reading of the same text, or raise
// EConvertError naming the whole text; anything else aborts.
//
// Input: a first line that chooses the separator ("," for a comma, anything
// else for a point), then the text, newlines and all. An input without a
// newline is all text, read with a point.
#include "DecimalSeparator.h"
#include "NumberText.h"
#include "PrintableText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_parse_real: %s for the text '%s'\n", what, Printable(text).c_str());
    std::abort();
}

// The C library's value of a text that ParseReal accepted: the separator
// written as a point, read in the C locale, which skips the leading blanks
// and stops at the trailing ones. A text without digits ("." or "-.") reads
// as 0 there, as it does for ParseReal.
long double ReferenceValue(std::string_view text, char separator)
{
    std::string number(text);
    std::replace(number.begin(), number.end(), separator, '.');
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(number.c_str(), nullptr, cLocale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t newline = input.find('\n');
    const bool comma = newline != std::string_view::npos && input.substr(0, newline) == ",";
    const std::string_view text =
            newline == std::string_view::npos ? input : input.substr(newline + 1);
    const char separator = comma ? ',' : '.';
    SetDecimalSeparator(separator);

    try {
        const long double value = ParseReal(text);
        if (!std::isfinite(value))
            Fail("a value that is not finite", text);
        if (value != ReferenceValue(text, separator))
            Fail("a value other than the C library's", text);
    } catch (const EConvertError &error) {
        // what() is a C string: a text with a NUL byte shows up to that byte.
        const std::string expected =
                "'" + std::string(text) + "' is not a valid floating point value";
        if (std::string_view(error.what()) != std::string_view(expected.c_str()))
            Fail(("the message \"" + Printable(error.what()) + "\"").c_str(), text);
    } catch (const std::exception &error) {
        Fail(("an exception other than EConvertError: " + std::string(error.what())).c_str(), text);
    }
    return 0;
}
