// How an input starts: whether its first line is a header, which delimiter
// splits its columns, and which columns hold the coordinates.
//
// The first line that is not blank is a header when none of its fields
// could be a coordinate: none starts with a digit, after a sign or a
// hemisphere letter if it has one. So "lat;lon" and "wgs84 lat, wgs84 lon"
// are headers, while "50:05:00;14:25:00" and "n50.1;e14.2" are data lines
// that fail with their reason. A header's delimiter is the first of tab,
// semicolon, comma and blanks that it holds.
//
// Which column is which comes from one place only:
//  - --columns, when given;
//  - else the header's names (ColumnNames.h): it must name the latitude and
//    the longitude (inverse: both plane coordinates) once each, and may name
//    the height; a column with a name the program does not know is passed
//    through;
//  - else the first data line's shape: two columns are the point, three the
//    point and its height (empty columns at the line's end aside). A line
//    of more columns admits more than one reading, so every line then fails
//    and says to name the columns.
// Without a header, the delimiter comes from the first data line: the first
// of tab, semicolon, blanks and comma (blanks before comma, so "50,08 14,42"
// has decimal commas) that the line holds and under which it reads as
// coordinates, preferring one under which the point lies in the area
// S-JTSK serves; a line that reads under none takes the first it holds of
// tab, semicolon, comma and blanks, which is what its writer most likely
// meant.
//
// Every line must then have as many columns as the header, or as the first
// data line without one.
//
// The height column's kind (HeightKind.h) is --heights' when given, else
// the one its header name says, else the one the method's output names
// beside the point. A name that does not say it, a Bpv height for the
// default method and a Bessel height for a national method's inverse stop
// the input with the reason; --heights none passes the column through.
// A line of one column split at tabs is never split at blanks: every tab
// ends a column, so "50.1<TAB><TAB>300" has an empty one in the middle.
#pragma once

#include "CoordinateLine.h"
#include "HeightKind.h"
#include "Method.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace batch {

// What the user chose rather than the input shows.
struct FormatRequest
{
    Direction direction = Direction::Forward;
    AxisForm axes = AxisForm::Epsg5513;
    std::optional<CoordinateColumns> columns = std::nullopt;
    Method method = Method::Helmert; // which heights it takes
    // The height column's kind as --heights or --columns says it: never
    // HeightKind::Unsaid.
    std::optional<HeightKind> heights = std::nullopt;
};

struct InputFormat
{
    Direction direction = Direction::Forward;
    Delimiter delimiter = Delimiter::Blanks;
    std::size_t columnCount = 2; // of the header, or of the first data line
    AxisForm axes = AxisForm::Epsg5513;
    CoordinateColumns columns = {};
    // What columns.height holds, where there is one.
    HeightKind heightKind = HeightKind::Ellipsoidal;
    bool decimalComma = false; // the first data line's coordinates have decimal commas
    CountSource countSource = CountSource::FirstLine;
    // No header names the columns and the first line has more than a point
    // and a height: no line can be read.
    bool unnamedColumns = false;
    // The input's first lines are not UTF-8: its text is Windows-1250, as
    // the error column's translated words are then written.
    bool windows1250 = false;

    LineLayout Layout() const
    {
        return {delimiter, direction, axes, columns, columnCount, countSource, unnamedColumns};
    }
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

// An input whose layout cannot be read at all: a header that does not name
// the coordinates, or text that is not of one byte a character (UTF-16).
class LayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// From the first lines of an input; text holds whole lines. The first two
// lines that are not blank settle it wherever they are. Throws LayoutError.
InputStart DetectInputStart(std::string_view text, const FormatRequest &request);

// Whether text holds the two lines that settle the start, or ends before.
bool HoldsTwoNonBlankLines(std::string_view text);

} // namespace batch
