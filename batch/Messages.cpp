// The system-independent part of the program's texts: placeholders filled,
// and the error column's texts, which differ from the others only in what
// xgettext tells the translator.
#include "Messages.h"

namespace batch {

const char *TranslateErrorColumn(const char *english)
{
    return Translate(english);
}

const char *TranslateErrorColumnPlural(const char *singular, const char *plural, std::uint64_t n)
{
    return TranslatePlural(singular, plural, n);
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    return FormatText(pattern, std::span<const std::string_view>(args.begin(), args.size()));
}

std::string FormatText(std::string_view pattern, std::span<const std::string_view> values)
{
    std::string text;
    text.reserve(pattern.size() + 16 * values.size());
    std::size_t next = 0; // the argument of the next "%s"
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        // "%s", or "%N$s" with N counted from 1.
        std::size_t end = i + 1;
        std::size_t index = next;
        if (pattern[end] >= '1' && pattern[end] <= '9') {
            std::size_t number = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' &&
                   number < values.size() + 1)
                number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
            if (end >= pattern.size() || pattern[end] != '$') {
                text += pattern[i];
                continue;
            }
            ++end;
            index = number - 1;
        }
        if (end >= pattern.size() || pattern[end] != 's') {
            text += pattern[i];
            continue;
        }
        if (index < values.size())
            text += values[index];
        next = index + 1;
        i = end;
    }
    return text;
}

} // namespace batch
