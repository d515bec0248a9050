// How an input starts: whether its first line is a header, and which
// delimiter splits its columns.
//
// The first line that is not blank is a header when it does not read as
// coordinates under any delimiter and neither of its first two columns
// reads as a coordinate ("lat;lon", "wgs84 lat, wgs84 lon"; but "50;xx" is a
// data line that fails). The delimiter comes
// from the first data line: the first of tab, semicolon, blanks and comma
// (blanks before comma, so "50,08 14,42" has decimal commas) that the line
// holds and under which it reads as coordinates. A line that reads under
// none takes the first it holds of tab, semicolon, comma and blanks, which
// is what its writer most likely meant.
#pragma once

#include "CoordinateLine.h"

#include <cstddef>
#include <string_view>

namespace batch {

struct InputFormat
{
    Direction direction = Direction::Forward;
    Delimiter delimiter = Delimiter::Blanks;
    std::size_t columnCount = 2; // of the header, or of the first data line
};

struct InputStart
{
    InputFormat format;
    // The header line without its line break, and where it starts and where
    // the line after it starts in the text; all empty or 0 when there is no
    // header. Only blank lines come before it.
    std::string_view header;
    std::size_t headerStart = 0;
    std::size_t headerEnd = 0;
};

// From the first lines of an input; text holds whole lines.
InputStart DetectInputStart(std::string_view text, Direction direction);

} // namespace batch
