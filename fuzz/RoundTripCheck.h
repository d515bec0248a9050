// The judging half of the round trip (RoundTripInput.h makes the files): a
// generated file through the batch converter as prepocet-batch converts one
// input, and every line's output held against what the line means. The
// reader is driven through its public calls only and judged by its output.
//
// What holds for every file:
//  - every input line gives one output line, which starts with the input
//    line; the counts of converted, failed and blank lines are those the
//    output shows;
//  - the error column, the last, is empty exactly on a line that converted,
//    and such a line ends in its results;
//  - a header line gives no point;
//  - a data line that converts gives back its own point: its results are
//    the transformation of the point its digits mean, to the output's
//    rounding. A damaged line is held to the point it was written for: what
//    it says after a token is lost (RoundTripInput.h's positional and
//    firstColumns, shown in reports) is another point, so it must fail.
// Beyond that, some clean lines must convert rather than convert or fail:
// MustConvert in RoundTripCheck.cpp holds those rules, in one place.
#pragma once

#include "LineConverter.h"
#include "RoundTripInput.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roundtrip {

// What the converter made of a file.
struct BatchRun
{
    // The layout did not read (DetectInputStart threw), so no line
    // converted: why.
    std::optional<std::string> startFailure;
    batch::Delimiter delimiter = batch::Delimiter::Blanks;
    std::optional<std::size_t> headerLine; // the input line taken as the header
    std::vector<std::string> lines;        // output lines, without their breaks
    batch::LineCounts counts;
};

// The text converted as prepocet-batch converts one input held in memory
// (ConvertInput in BatchCommand.cpp), less the header line it writes
// before an input without one: the format from the first lines, the header
// line kept apart, every other line through ConvertLines; Helmert, results
// with a decimal point, the area checked.
BatchRun RunConverter(std::string_view text, const batch::FormatRequest &request);

enum class Rule {
    OneOutputLineEach,
    CountsAddUp,
    KeepsItsLine,
    ErrorColumnEmptyWhenConverted,
    HeaderGivesNoPoint,
    GivesBackItsPoint,
    // Clean lines that must convert:
    NamedHeaderConverts,
    BareCoordinatesConvert,
};

// "gives back its point", "must convert: bare coordinates", ...
std::string_view RuleName(Rule rule);

// The rule under which a line of a file must convert, if any.
std::optional<Rule> MustConvert(const FileLayout &layout, const GeneratedLine &line);

struct Finding
{
    Rule rule;
    std::size_t line; // counted from 1 in the file
    std::string detail;
};

std::vector<Finding> Check(const RoundTripCase &roundTrip, const BatchRun &run);

// The numbers a converted line ends in for a point: forward the Bessel
// latitude and longitude in degrees, the Bessel height, and the plane
// coordinates in the request's axis form; inverse the WGS-84 latitude and
// longitude in degrees and the height. Throws where the projection fails.
std::vector<double> ExpectedResults(const FileLayout &layout, const Point &point);

// The largest difference from ExpectedResults the output's rounding
// allows, for each result.
std::vector<double> ResultTolerances(const FileLayout &layout);

// A report of the file, the converter's output and the findings.
std::string Report(const RoundTripCase &roundTrip, const BatchRun &run,
                   const std::vector<Finding> &findings);

} // namespace roundtrip
