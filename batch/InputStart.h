// How an input starts: whether its first line is a header, which delimiter
// splits its columns, and which columns hold the coordinates.
//
// The first line that is not blank is a header when it does not read as
// coordinates under any delimiter, neither of its coordinate columns reads
// as a coordinate, and neither looks like a mistyped one: a number with a
// decimal separator in it ("n50.1") or a number beside a hemisphere letter
// ("e14"). So "lat;lon" and "wgs84 lat, wgs84 lon" are headers, while
// "50;xx" and "n50.1;e14.2" are data lines that fail with their reason.
//
// The delimiter comes from the first data line: the first of tab,
// semicolon, blanks and comma (blanks before comma, so "50,08 14,42" has
// decimal commas) that the line holds and under which it reads as
// coordinates. A line that reads under none takes the first it holds of
// tab, semicolon, comma and blanks, which is what its writer most likely
// meant.
//
// Unless the columns are given, the coordinates are the first two columns
// and the height the third, or the three after a point number when the
// header's first column is named as one ("cislo", "číslo bodu", "id",
// "point", ...).
#pragma once

#include "CoordinateLine.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace batch {

// What the user chose rather than the input shows.
struct FormatRequest
{
    Direction direction = Direction::Forward;
    AxisForm axes = AxisForm::Epsg5513;
    std::optional<CoordinateColumns> columns = std::nullopt;
};

struct InputFormat
{
    Direction direction = Direction::Forward;
    Delimiter delimiter = Delimiter::Blanks;
    std::size_t columnCount = 2; // of the header, or of the first data line
    AxisForm axes = AxisForm::Epsg5513;
    CoordinateColumns columns = {};
    bool decimalComma = false; // the first data line's coordinates have decimal commas

    LineLayout Layout() const { return {delimiter, direction, axes, columns}; }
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

// From the first lines of an input; text holds whole lines. The first two
// lines that are not blank settle it wherever they are.
InputStart DetectInputStart(std::string_view text, const FormatRequest &request);

// Whether text holds the two lines that settle the start, or ends before.
bool HoldsTwoNonBlankLines(std::string_view text);

} // namespace batch
