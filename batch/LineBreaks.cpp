#include "LineBreaks.h"

#include <cstring>

namespace batch {

SplitLine FirstLine(std::string_view text)
{
    // LF ends most lines; memchr finds it faster than a search for either
    // byte, and a CR inside the line found is then looked for in it alone.
    const void *found = std::memchr(text.data(), '\n', text.size());
    std::size_t end = found
            ? static_cast<std::size_t>(static_cast<const char *>(found) - text.data())
            : text.size();
    const void *carriageReturn = std::memchr(text.data(), '\r', end);
    if (carriageReturn) {
        const auto cr =
                static_cast<std::size_t>(static_cast<const char *>(carriageReturn) - text.data());
        const bool crlf = cr + 1 < text.size() && text[cr + 1] == '\n';
        return {text.substr(0, cr), text.substr(cr, crlf ? 2 : 1)};
    }
    if (!found)
        return {text, {}};
    return {text.substr(0, end), text.substr(end, 1)};
}

std::size_t EndOfLastLine(std::string_view text, bool atEnd)
{
    const std::size_t last = text.find_last_of("\r\n");
    if (last == std::string_view::npos)
        return 0;
    if (text[last] == '\r' && last + 1 == text.size() && !atEnd) {
        // Whether this CR is a break of its own or half of a CR LF shows
        // only with the next byte: the line before it is the last complete.
        return last == 0 ? 0 : EndOfLastLine(text.substr(0, last), true);
    }
    return last + 1;
}

} // namespace batch
