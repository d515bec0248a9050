// The coordinates at the start of an input line. A line's columns are split
// at one delimiter: a tab, a semicolon, a comma, or runs of blanks. Its
// first two columns hold the point, the third, when present and not empty,
// a height; more columns are the user's own and are not read.
//
// Forward, the point is a WGS-84 latitude and longitude (AngleText.h) and
// the height is ellipsoidal; inverse, the point is S-JTSK X and Y and the
// height is on the Bessel ellipsoid. A missing height is 0. Numbers take "."
// as the decimal separator, and "," too unless the columns are split at
// commas.
//
// Where the columns are split at blanks, an angle with a hemisphere letter
// or unit marks may span blanks ("50 5 0 N 14 25 0 E 300"): the longest run
// of up to four blank-separated words that reads as one such angle is one
// column.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace batch {

enum class Delimiter { Tab, Semicolon, Comma, Blanks };
enum class Direction { Forward, Inverse };

struct Coordinates
{
    // Forward: latitude and longitude (rad); inverse: X and Y (m).
    double first = 0;
    double second = 0;
    double height_m = 0;
};

// The coordinates of a line, or a FieldError naming the column that does
// not read and why. When fieldCount is given, it receives the number of the
// line's columns.
Coordinates ReadCoordinates(std::string_view line, Delimiter delimiter, Direction direction,
                            std::size_t *fieldCount = nullptr);

// A line's columns, without reading them, blanks around them trimmed:
// where the columns are split at blanks, every word is one.
std::vector<std::string_view> SplitColumns(std::string_view line, Delimiter delimiter);

// The character that joins output columns: the delimiter, a space for
// blanks.
char DelimiterChar(Delimiter delimiter);

// Whether a line, without its line break, holds nothing but blanks.
bool IsBlankLine(std::string_view line);

} // namespace batch
