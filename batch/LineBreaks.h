// Line breaks as files from different systems and instruments write them:
// LF (Unix), CR LF (Windows) and CR alone (classic Mac OS and some
// instruments' loggers). Each ends one line; CR LF is one break, not two.
#pragma once

#include <cstddef>
#include <string_view>

namespace batch {

struct SplitLine
{
    std::string_view line;      // without its break
    std::string_view lineBreak; // "\n", "\r\n", "\r", or empty for a last line without one
};

// The first line of text and its break. text must not be empty.
SplitLine FirstLine(std::string_view text);

// Where the last complete line of text ends, after its break; 0 when there
// is none. A CR at the very end counts only when atEnd, as an LF may follow
// it in the input's next bytes.
std::size_t EndOfLastLine(std::string_view text, bool atEnd);

} // namespace batch
