// Numbers written with a fixed count of decimals, "." as the separator
// whatever the locale: the text std::to_chars writes in its fixed format
// with that precision (the exact binary value rounded to nearest, ties to
// even), except that a value that rounds to zero has no sign.
//
// std::to_chars alone costs more than the conversion of a point; most
// values here are written by hand from one product and an integer, and
// std::to_chars writes the rest: values too large for that, and the rare
// ones whose product lies too near a rounding tie to decide it.
#pragma once

#include <cstddef>
#include <string>

namespace batch {

// The longest text WriteFixed writes: a sign, the 309 digits of the
// largest double, the point and nine decimals.
inline constexpr std::size_t kLongestFixed = 1 + 309 + 1 + 9;

// Writes the text at out, which has room for kLongestFixed bytes, and
// returns where it ends. decimals is 0 to 9. NaN and infinities are
// written as std::to_chars writes them; the conversions never produce them.
char *WriteFixed(char *out, double value, int decimals);

// The same text appended to a string.
void AppendFixed(std::string &out, double value, int decimals);

} // namespace batch
