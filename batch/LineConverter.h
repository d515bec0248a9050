// Converts input lines to output lines. An output line is the input line as
// it stands, empty columns for those it lacks against the header (a "-" for
// each where blanks split the columns, as an empty one cannot be written
// there), then the result columns, then an error column, joined by the
// input's delimiter (a space where its columns are split at blanks).
//
// Forward the results are the Bessel latitude and longitude in degrees to 9
// decimals (or as the window writes them, "N50°5'2.812''"), the Bessel
// height and the plane coordinates in the chosen axis form in metres to 3.
// Inverse they are the WGS-84 latitude and longitude and the ellipsoidal
// height. That is the window's method; another (ConversionMethod.h) has
// its own result columns: the national ones the plane coordinates and the
// Baltic height forward (from a Bpv height, the ETRS89 ellipsoidal height
// instead), and the ETRS89 latitude, longitude and ellipsoidal height
// inverse. The results' decimal separator is "." or, on request, ",".
//
// An input without a height column gives no height result: its column is
// empty, and the other results are those of a height of 0.
//
// A line fails when a column does not read, when it has more columns than
// the header, when the point lies outside the area the method serves
// (unless any point is allowed), or when the method cannot convert it; it keeps
// its result columns empty and has the reason in its error column. On a line
// that converts the error column is empty.
#pragma once

#include "ConversionMethod.h"
#include "FieldError.h"
#include "InputStart.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// How many of the lines of a text converted, failed, were blank or a
// header, and which lines the first few failures were.
struct LineCounts
{
    // The summary names this many failed lines at most.
    static constexpr std::size_t kFailuresNamed = 5;

    std::uint64_t converted = 0;
    std::uint64_t failed = 0;
    std::uint64_t blank = 0;   // copied unchanged
    std::uint64_t headers = 0; // kept and extended
    // The first failed lines, at most kFailuresNamed, counted from 0 at the
    // start of the text counted.
    std::vector<std::uint64_t> firstFailures;

    std::uint64_t Lines() const { return converted + failed + blank + headers; }

    // Counts a failure on the line after those counted so far.
    void CountFailure()
    {
        if (firstFailures.size() < kFailuresNamed)
            firstFailures.push_back(Lines());
        ++failed;
    }

    // Adds the counts of the text that follows this one: its failed lines
    // come after all the lines counted here.
    LineCounts &operator+=(const LineCounts &later)
    {
        for (const std::uint64_t line : later.firstFailures) {
            if (firstFailures.size() == kFailuresNamed)
                break;
            firstFailures.push_back(Lines() + line);
        }
        converted += later.converted;
        failed += later.failed;
        blank += later.blank;
        headers += later.headers;
        return *this;
    }
};

struct ResultStyle
{
    char decimalSeparator = '.';
    bool dms = false;      // latitudes and longitudes as the window writes them
    bool anyPoint = false; // no check against the area the method serves
    // The window's method when none is given.
    const ConversionMethod *method = nullptr;
};

class LineConverter
{
public:
    explicit LineConverter(const InputFormat &format, const ResultStyle &style = {});

    // Appends the output line of one input line, neither with a line break.
    // Returns whether the line converted.
    bool Convert(std::string_view line, std::string &out) const;

    // Appends the output line of each line of text, with the input line's
    // break ("\r\n", "\n" or "\r"; "\n" for a last line without one), and
    // counts them after those counts holds. Blank lines are copied
    // unchanged.
    void ConvertLines(std::string_view text, std::string &out, LineCounts &counts) const;

    // Appends the output header without a line break: the input's header
    // line, or names for its columns when it has none, then the names of
    // the result and error columns.
    void AppendHeader(std::string_view inputHeader, std::string &out) const;

    // Appends what follows the text of an input line longer than
    // limitBytes, which is not read as coordinates, without a line break:
    // the empty result columns and the reason.
    void AppendTooLong(std::uint64_t limitBytes, std::string &out) const;

private:
    // Appends the results of the line's point, or returns why there are none.
    std::optional<FieldError> ConvertPoint(const Coordinates &input, std::string &out) const;
    std::size_t ResultCount() const;
    void AppendMissingColumns(std::size_t present, std::string &out) const;
    // The empty result columns and the error column of a line that failed.
    void AppendFailure(const FieldError &error, std::string_view line, std::string &out) const;

    InputFormat format_;
    LineLayout layout_;
    ResultStyle style_;
    const ConversionMethod &method_;
    char delimiter_;
    bool hasHeight_;
    // Forward from Bpv heights: the results have the ellipsoidal height.
    bool bpvInput_;
};

} // namespace batch
