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
//  - a converted line has a height result only for a height of a kind the
//    file says (by its header's name, or by the --heights it is converted
//    with) and the method takes, and the input stops instead where a
//    header's name gives a height of a kind it does not say or the method
//    cannot take;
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
    HeightResultOnlyForAHeightSaid,
    StopsAtAHeightNotSaidOrNotTaken,
    GivesBackItsPoint,
    // Clean lines that must convert:
    NamedHeaderConverts,
    BareCoordinatesConvert,
};

// "gives back its point", "must convert: bare coordinates", ...
std::string_view RuleName(Rule rule);

// Whether a converted line of the file has a height result: it has a
// height column whose kind is said and taken (the converter is Helmert's,
// which takes no Bpv height).
bool GivesAHeight(const FileLayout &layout);

// Whether the file's header names a height that stops the input: one of a
// kind nothing says, or a Bpv height.
bool HeightStops(const FileLayout &layout);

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
// A line without a height gives the others for a height of 0, and the
// height's column (kHeightResult) empty.
constexpr std::size_t kHeightResult = 2;
std::vector<double> ExpectedResults(const FileLayout &layout, const Point &point);

// The largest difference from ExpectedResults the output's rounding
// allows, for each result.
std::vector<double> ResultTolerances(const FileLayout &layout);

// A report of the file, the converter's output and the findings.
std::string Report(const RoundTripCase &roundTrip, const BatchRun &run,
                   const std::vector<Finding> &findings);

} // namespace roundtrip
