// Converts input lines to output lines. An output line is the input line as
// it stands, then the result columns, then an error column, joined by the
// input's delimiter (a space where its columns are split at blanks); "." is
// the decimal separator of the results.
//
// Forward the results are the Bessel latitude and longitude in degrees to 9
// decimals, the Bessel height and S-JTSK X and Y in metres to 3; the
// arithmetic is the window's, Wgs84ToSjtsk. Inverse it is SjtskToWgs84, and
// the results are the WGS-84 latitude and longitude in degrees to 9 decimals and
// the ellipsoidal height in metres to 3.
//
// A line that fails (a column that does not read, a point outside the
// range, a floating-point failure) keeps its result columns empty and has
// the reason in its error column; on a line that converts the error column
// is empty.
#pragma once

#include "InputStart.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace batch {

struct LineCounts
{
    std::uint64_t converted = 0;
    std::uint64_t failed = 0;
    std::uint64_t blank = 0; // copied unchanged

    LineCounts &operator+=(const LineCounts &other)
    {
        converted += other.converted;
        failed += other.failed;
        blank += other.blank;
        return *this;
    }
};

class LineConverter
{
public:
    explicit LineConverter(const InputFormat &format);

    // Appends the output line of one input line, neither with a line break.
    // Returns whether the line converted.
    bool Convert(std::string_view line, std::string &out) const;

    // Appends the output line of each line of text, with the input line's
    // break ("\r\n" or "\n"; "\n" for a last line without one), and counts
    // them. Blank lines are copied unchanged.
    void ConvertLines(std::string_view text, std::string &out, LineCounts &counts) const;

    // Appends the output header without a line break: the input's header
    // line, or names for its columns when it has none, then the names of
    // the result and error columns.
    void AppendHeader(std::string_view inputHeader, std::string &out) const;

    // Appends the output line, without a line break, that stands for an
    // input line longer than limitBytes, which is not read: empty input and
    // result columns and the reason.
    void AppendTooLong(std::uint64_t limitBytes, std::string &out) const;

private:
    void AppendFailure(std::string_view message, std::string &out) const;

    InputFormat format_;
    char delimiter_;
};

} // namespace batch
