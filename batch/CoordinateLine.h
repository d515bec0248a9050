// The coordinates of an input line. A line's columns are split at one
// delimiter: a tab, a semicolon, a comma, or runs of blanks. A column in
// double quotes may hold the delimiter ("Praha, Hrad"), and two double
// quotes in it stand for one. Two columns hold the point and one, when the
// layout has it, a height; every other column is the user's own and is not
// read. Every line has the layout's number of columns: a line with more or
// fewer fails, as a column lost or split would move a value into another's
// place.
//
// Forward, the point is a WGS-84 latitude and longitude (AngleText.h);
// inverse, S-JTSK plane coordinates in the layout's axis form
// (PlaneAxes.h). The height is read as a number, its kind settled for the
// whole input (InputStart.h). A layout without a height column gives 0; an
// empty height where the layout has one fails, except on a line whose
// columns no header names, which fails for that. Numbers take "." as the decimal
// separator, and "," too unless the columns are split at commas and the
// number is not in double quotes.
//
// Where the columns are split at blanks, an angle with a hemisphere letter
// or unit marks may span blanks ("50 5 0 N 14 25 0 E 300"): the longest run
// of up to four blank-separated words that is shaped as one such angle is
// one column (for the second angle, the longest shaped like the first, if
// one is), and fails with its reason when a part is out of range
// ("50 5 61 N"). A lone hemisphere letter further on marks the words up to
// it as an angle too, so "50 -5 0 N" fails as one instead of being read as
// decimal degrees 50 and -5. Where either angle spans blanks, both must be
// written alike, with the same parts and the letter on the same side:
// "50 5 0 N 14 25 0 300" and "50 5 N 14 25 10 E" fail, as a part or a
// letter is missing and no reading of the rest can be trusted.
#pragma once

#include "PlaneAxes.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace batch {

enum class Delimiter { Tab, Semicolon, Comma, Blanks };
enum class Direction { Forward, Inverse };

// Which columns, counted from 0, hold the point and its height.
struct CoordinateColumns
{
    std::size_t first = 0;
    std::size_t second = 1;
    std::optional<std::size_t> height = 2;

    bool operator==(const CoordinateColumns &) const = default;
};

// Where a layout's number of columns comes from, for the message of a line
// that has another.
enum class CountSource { Header, FirstLine };

struct LineLayout
{
    Delimiter delimiter = Delimiter::Blanks;
    Direction direction = Direction::Forward;
    AxisForm axes = AxisForm::Epsg5513; // of the inverse's input
    CoordinateColumns columns = {};
    std::size_t columnCount = 0; // that every line must have; 0 while the layout is sought
    CountSource countSource = CountSource::Header;
    // No header names the columns and there are more than a point and a
    // height: every line fails, saying so.
    bool unnamedColumns = false;
};

struct Coordinates
{
    // Forward: latitude and longitude (rad); inverse: X and Y (m), whatever
    // the axis form they were written in.
    double first = 0;
    double second = 0;
    double height_m = 0;
    // Whether a coordinate was written with a decimal comma.
    bool decimalComma = false;
};

// The coordinates of a line, or a FieldError naming the column that does
// not read and why. When fieldCount is given, it receives the number of the
// line's columns, an angle that spans blanks counting as one, also when
// the line then fails.
Coordinates ReadCoordinates(std::string_view line, const LineLayout &layout,
                            std::size_t *fieldCount = nullptr);

// A line's columns, without reading them, blanks around them trimmed and
// double quotes around one removed: where the columns are split at blanks,
// every word is one.
std::vector<std::string_view> SplitColumns(std::string_view line, Delimiter delimiter);

// The character that joins output columns: the delimiter, a space for
// blanks.
char DelimiterChar(Delimiter delimiter);

// Whether a line, without its line break, holds nothing but blanks.
bool IsBlankLine(std::string_view line);

} // namespace batch
