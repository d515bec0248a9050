/*
 * Judges one run of the batch converter over generated lines whose intended points are known.
 * RunConverter sends the text through layout detection and line conversion and keeps the output
 * lines, the counts and the header's place in a BatchRun. Check then pairs input and output lines
 * by index, reads the results from the end of each output line and compares them with values
 * computed straight from the conversion functions. MustConvert decides for which lines a failure
 * is itself a finding. Report turns the case, the run and the findings into text, so the three are
 * called in that order with the same case.
 */
#include "RoundTripCheck.h"

#include "AngleUnits.h"
#include "LineBreaks.h"
#include "PlaneAxes.h"
#include "SjtskConversion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>

namespace roundtrip {

// ---------------------------------------------------------------------------
// The lines that must convert. A clean line in a plainly unambiguous
// layout must convert; any other line may convert or fail, so long as a
// point it gives is its own.

bool GivesAHeight(const FileLayout &layout)
{
    // Whether a height result is expected for the layout's lines. A height kind in the request
    // outranks the header's name for the column. With neither a request nor a header, a height
    // column counts as given.
    if (!layout.height)
        return false;
    if (layout.request.heights)
        return *layout.request.heights != batch::HeightKind::None;
    return !layout.header || layout.heightName == HeightName::Ellipsoidal;
}

bool HeightStops(const FileLayout &layout)
{
    // A header that names a height as anything but ellipsoidal, with no height kind in the request
    // to settle it, is expected to stop the whole input before a line is converted.
    return layout.header && layout.height && !layout.request.heights &&
            layout.heightName != HeightName::Ellipsoidal;
}

std::optional<Rule> MustConvert(const FileLayout &layout, const GeneratedLine &line)
{
    // Returns the rule that a failure of this line would break, or nothing when both outcomes are
    // acceptable. Where HeightStops holds, failing is the expected outcome, so no line of such an
    // input has to convert.
    if (line.kind != LineKind::Data || line.damaged || HeightStops(layout))
        return std::nullopt;

    // Degrees, minutes and seconds between blanks without letters cannot be
    // told from columns where blanks split them.
    if (layout.notation == Notation::BlankDmsWithoutLetters &&
        layout.delimiter == batch::Delimiter::Blanks)
        return std::nullopt;

    // A header of the common names, naming the latitude and longitude (or
    // the plane coordinates) and the height where there is one, says where
    // every column is, whatever else the line holds.
    if (layout.header)
        return layout.headerDamaged ? std::nullopt : std::optional(Rule::NamedHeaderConverts);

    // Without a header: a latitude, a longitude and perhaps a height and
    // nothing else, in decimal degrees or in degrees, minutes and seconds
    // with marks and hemisphere letters; a decimal comma only where the
    // columns are not split at commas.
    const bool bareColumns = layout.columnCount == (layout.height ? 3U : 2U);
    // Marked degrees, minutes and seconds count as plain only with hemisphere letters; decimal
    // degrees count with or without them.
    const bool plainAngles = layout.notation == Notation::Decimal ||
            layout.notation == Notation::DecimalLetterBefore ||
            layout.notation == Notation::DecimalLetterAfter ||
            (layout.notation == Notation::MarkedDms && layout.letters != LetterPlace::None);
    // With a comma as both decimal mark and delimiter, 50,5 would split into two columns unless
    // quoted, so such a layout carries no promise.
    const bool unquotedNumbers =
            layout.decimalMark == '.' || layout.delimiter != batch::Delimiter::Comma;
    if (layout.request.direction == batch::Direction::Forward && bareColumns && plainAngles &&
        unquotedNumbers)
        return Rule::BareCoordinatesConvert;
    return std::nullopt;
}

// ---------------------------------------------------------------------------

namespace {

// Rounding to 9 decimals moves a value by up to 5e-10 and rounding to 3 by up to 0.0005, so both
// tolerances leave more than the same amount again for differences in the computation.
constexpr double kDegreeTolerance = 2e-9;  // results have 9 decimals
constexpr double kMetreTolerance = 0.0011; // results have 3

bool Forward(const FileLayout &layout)
{
    return layout.request.direction == batch::Direction::Forward;
}

// The lines without their breaks, as views into the text, which must outlive them. A break at the
// very end starts no further line: "a\nb\n" and "a\nb" both give two.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const batch::SplitLine split = batch::FirstLine(text);
        lines.push_back(split.line);
        text.remove_prefix(split.line.size() + split.lineBreak.size());
    }
    return lines;
}

// The whole text must be one number: trailing characters, leading blanks and an empty text give
// nothing. from_chars ignores the locale and reads a point as the decimal mark. It also accepts
// "nan" and "inf", which Agree then turns down.
std::optional<double> ReadNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A converted line's results; the height's is empty on a line without one.
using Results = std::vector<std::optional<double>>;

// The results a converted output line ends in, read from its end, since the
// input columns before them may hold the delimiter inside quotes: the
// results, then the empty error column. Nothing when the line does not end
// so, or a result other than the height is empty.
std::optional<Results> ReadResults(std::string_view rest, char delimiter, std::size_t count)
{
    // A delimiter at the very end means that the error column after it is empty. With three
    // results and ';', the rest ";50.1;14.2;300.000;" loses its last ';' and then yields 300.000,
    // 14.2 and 50.1, from the back.
    if (rest.empty() || rest.back() != delimiter)
        return std::nullopt;
    rest.remove_suffix(1);
    Results results(count);
    // The index is tested before it is decremented, so the unsigned count ends after 0 without
    // wrapping.
    for (std::size_t i = count; i-- > 0;) {
        const std::size_t start = rest.rfind(delimiter);
        if (start == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = rest.substr(start + 1);
        rest = rest.substr(0, start);
        if (text.empty() && i == kHeightResult)
            continue;
        const std::optional<double> value = ReadNumber(text);
        if (!value)
            return std::nullopt;
        results[i] = *value;
    }
    return results;
}

// The point a line means as the converter must take it: at a height of 0
// where the file gives it no height.
Point AsGiven(const FileLayout &layout, Point point)
{
    if (!GivesAHeight(layout))
        point.height_m = 0;
    return point;
}

// Results that agree with the expected ones, the height's empty exactly
// where the line gives none (which HeightResultOnlyForAHeightSaid judges).
bool Agree(const Results &results, const std::vector<double> &expected,
           const std::vector<double> &tolerances)
{
    // The three vectors must have the same order and length. That holds when all come from one
    // layout, since its direction fixes both.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i] && i == kHeightResult)
            continue;
        // Written as "not within the tolerance" rather than "beyond it", so that a NaN, for which
        // every comparison is false, counts as a disagreement.
        if (!results[i] || !(std::fabs(*results[i] - expected[i]) <= tolerances[i]))
            return false;
    }
    return true;
}

bool GivesBack(const FileLayout &layout, const Results &results, const Point &point)
{
    // A point that the conversion functions refuse has no results of its own, so a line that
    // converted cannot have given it back: the exception counts as a disagreement.
    try {
        return Agree(results, ExpectedResults(layout, AsGiven(layout, point)),
                     ResultTolerances(layout));
    } catch (const std::exception &) {
        return false;
    }
}

std::string Numbers(const Results &numbers, const FileLayout &layout)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // A missing result is shown as "-". The first two results are angles in degrees and get
        // nine decimals, the others are metres and get three.
        char number[64] = "-";
        if (numbers[i])
            std::snprintf(number, sizeof number, i < 2 ? "%.9f" : "%.3f", *numbers[i]);
        text += (i > 0 ? " " : "") + std::string(number);
    }
    return (Forward(layout) ? "[Bessel lat lon h, plane] " : "[WGS-84 lat lon h] ") + text;
}

std::string Numbers(const std::vector<double> &numbers, const FileLayout &layout)
{
    // Wraps each number as a present result, so that expected and actual values are printed in the
    // same form and can be compared by eye.
    return Numbers(Results(numbers.begin(), numbers.end()), layout);
}

// The point the results came from, undone with the other direction: "what
// was read", to about a millimetre.
std::string ReadBack(const FileLayout &layout, const Results &results)
{
    try {
        Point point;
        // Only the height can be missing here, as ReadResults refuses a line with any other result
        // empty; 0 stands in for it, as in AsGiven.
        const double height_m = results[kHeightResult].value_or(0);
        // Forward results are undone from the plane coordinates, the fourth and fifth results,
        // after FormToXy has turned them from the requested axes back into x and y. The other
        // direction starts from the latitude and longitude in degrees.
        if (Forward(layout)) {
            const batch::PlanePoint xy = batch::FormToXy(
                    layout.request.axes, {results[3].value_or(0), results[4].value_or(0)});
            const Wgs84Position p = SjtskToWgs84(xy.first, xy.second, height_m);
            point = {p.lat_rad / kDegree_rad, p.lon_rad / kDegree_rad, p.h_m};
        } else {
            const SjtskPosition p = Wgs84ToSjtsk(results[0].value_or(0) * kDegree_rad,
                                                 results[1].value_or(0) * kDegree_rad, height_m);
            point = {p.x_m, p.y_m, p.h_m};
        }
        return DescribePoint(point, layout.request.direction);
    } catch (const std::exception &) {
        return "(no point)";
    }
}

// The error column of a failed line: what follows the empty result
// columns.
std::string ErrorColumn(std::string_view rest, char delimiter, std::size_t resultCount)
{
    // A failed line has one delimiter before each empty result and one before the error. With
    // three results and ';', the rest ";;;;bad" holds four in a row and gives "bad". Without such
    // a run the whole rest is returned, so the report still shows what was there.
    std::size_t start = rest.find(std::string(resultCount + 1, delimiter));
    if (start == std::string_view::npos)
        return std::string(rest);
    while (start < rest.size() && rest[start] == delimiter)
        ++start;
    return std::string(rest.substr(start));
}

} // namespace

BatchRun RunConverter(std::string_view text, const batch::FormatRequest &request)
{
    // A layout that cannot be detected is an outcome to judge, so its message is kept and the run
    // ends without output lines. Exceptions from the conversion itself are not caught here.
    BatchRun run;
    batch::InputStart start;
    try {
        start = batch::DetectInputStart(text, request);
    } catch (const std::exception &error) {
        run.startFailure = error.what();
        return run;
    }
    run.delimiter = start.format.delimiter;
    const batch::LineConverter converter(start.format);
    std::string out;
    if (start.header.empty()) {
        converter.ConvertLines(text, out, run.counts);
    } else {
        // The text before the header, the header and the text after it go to the same output in
        // input order, which lets Check match lines by index. Both ConvertLines calls get the same
        // counts; the header is in neither part.
        const std::string_view before = text.substr(0, start.headerStart);
        converter.ConvertLines(before, out, run.counts);
        converter.AppendHeader(start.header, out);
        const std::string_view headerBreak =
                batch::FirstLine(text.substr(start.headerStart)).lineBreak;
        // A header that is the last line of the input may have no break of its own; it gets a
        // newline then.
        out += headerBreak.empty() ? "\n" : headerBreak;
        converter.ConvertLines(text.substr(start.headerEnd), out, run.counts);
        // The number of lines before the header is also its index counted from 0, as Check
        // compares it.
        run.headerLine = SplitLines(before).size();
    }
    for (const std::string_view line : SplitLines(out))
        run.lines.emplace_back(line);
    return run;
}

std::string_view RuleName(Rule rule)
{
    switch (rule) {
    case Rule::OneOutputLineEach:
        return "one output line for each input line";
    case Rule::CountsAddUp:
        return "the counts add up";
    case Rule::KeepsItsLine:
        return "an output line starts with its input line";
    case Rule::ErrorColumnEmptyWhenConverted:
        return "the error column is empty exactly when the line converted";
    case Rule::HeaderGivesNoPoint:
        return "the header gives no point";
    case Rule::HeightResultOnlyForAHeightSaid:
        return "a height result only for a height the line gives, of a kind said and taken";
    case Rule::StopsAtAHeightNotSaidOrNotTaken:
        return "a height of a kind not said or not taken stops the input";
    case Rule::GivesBackItsPoint:
        return "a converted line gives back its own point";
    case Rule::NamedHeaderConverts:
        return "must convert: a clean line under a header of common names";
    // The last rule's text is returned after the switch, so that every path returns a value.
    // Without a default case, compilers can warn when a new rule is not listed.
    case Rule::BareCoordinatesConvert:
        break;
    }
    return "must convert: a clean line of bare coordinates without a header";
}

std::vector<double> ExpectedResults(const FileLayout &layout, const Point &point)
{
    // The results come in the order of the output columns. A forward point holds degrees, which
    // are converted to radians for the call, and its x and y are put into the requested axes. In
    // the other direction the point already holds x and y in metres. Exceptions for points that do
    // not convert pass through to the caller.
    if (Forward(layout)) {
        const SjtskPosition p =
                Wgs84ToSjtsk(static_cast<double>(point.first * kRadiansPerDegree),
                             static_cast<double>(point.second * kRadiansPerDegree), point.height_m);
        const batch::PlanePoint plane = batch::XyToForm(layout.request.axes, p.x_m, p.y_m);
        return {static_cast<double>(p.lat_rad * kDegreesPerRadian),
                static_cast<double>(p.lon_rad * kDegreesPerRadian), p.h_m, plane.first,
                plane.second};
    }
    const Wgs84Position p = SjtskToWgs84(point.first, point.second, point.height_m);
    return {static_cast<double>(p.lat_rad * kDegreesPerRadian),
            static_cast<double>(p.lon_rad * kDegreesPerRadian), p.h_m};
}

std::vector<double> ResultTolerances(const FileLayout &layout)
{
    // One tolerance for each result column, in the order of ExpectedResults. Check also takes the
    // number of result columns from here: five forward, three otherwise.
    if (Forward(layout))
        return {kDegreeTolerance, kDegreeTolerance, kMetreTolerance, kMetreTolerance,
                kMetreTolerance};
    return {kDegreeTolerance, kDegreeTolerance, kMetreTolerance};
}

std::vector<Finding> Check(const RoundTripCase &roundTrip, const BatchRun &run)
{
    const FileLayout &layout = roundTrip.layout;
    const std::vector<GeneratedLine> &lines = roundTrip.lines;
    std::vector<Finding> findings;
    // Adds a finding only where MustConvert names a rule for the line. Findings count lines from
    // 1; 0 marks one about the whole input.
    const auto mustConvert = [&](std::size_t i, const std::string &why) {
        if (const std::optional<Rule> rule = MustConvert(layout, lines[i]))
            findings.push_back({*rule, i + 1, why});
    };

    // Without output there is nothing to compare, so only the lines that had to convert are
    // reported. Where the height had to stop the input there are none, and the failure passes.
    if (run.startFailure) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            mustConvert(i, "the layout did not read: " + *run.startFailure);
        return findings;
    }
    // A damaged header may have lost the height's name.
    if (HeightStops(layout) && !layout.headerDamaged)
        findings.push_back({Rule::StopsAtAHeightNotSaidOrNotTaken, 0,
                            "the input converted, its header's height of no kind or Bpv"});
    // Lines are paired by index from here on, so with unequal numbers every later comparison could
    // be against the wrong line.
    if (run.lines.size() != lines.size()) {
        findings.push_back({Rule::OneOutputLineEach, 0,
                            std::to_string(lines.size()) + " input lines gave " +
                                    std::to_string(run.lines.size()) + " output lines"});
        return findings;
    }

    const char delimiter = batch::DelimiterChar(run.delimiter);
    const std::size_t resultCount = ResultTolerances(layout).size();
    // The outcomes as the output shows them, counted separately from the converter's own counts
    // and compared with them at the end. The header line is in neither.
    batch::LineCounts shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GeneratedLine &line = lines[i];
        const std::string_view out = run.lines[i];
        if (run.headerLine == i) {
            if (line.kind == LineKind::Data)
                mustConvert(i, "the line was taken for the header");
            continue;
        }
        // A line with coordinates or a header may only be added to at its end, while a blank one
        // must come out unchanged.
        if (!out.starts_with(line.text) || (line.kind == LineKind::Blank && out != line.text)) {
            findings.push_back({Rule::KeepsItsLine, i + 1, "its output is '" + Shown(out) + "'"});
            continue;
        }
        if (line.kind == LineKind::Blank) {
            ++shown.blank;
            continue;
        }
        const std::string_view rest = out.substr(line.text.size());
        const std::optional<Results> results = ReadResults(rest, delimiter, resultCount);
        // Results that do not read mean a failed line, which needs a text in its error column. A
        // rest that is empty or ends in a delimiter has none, and that breaks a rule even for a
        // damaged line.
        if (!results) {
            ++shown.failed;
            if (rest.empty() || rest.back() == delimiter)
                findings.push_back({Rule::ErrorColumnEmptyWhenConverted, i + 1,
                                    "the error column is empty, but the results do not read"});
            else if (line.kind == LineKind::Data)
                mustConvert(i, "it failed: " + ErrorColumn(rest, delimiter, resultCount));
            continue;
        }
        ++shown.converted;
        // A header that was not recognised may fail as a data line, but it must not produce
        // coordinates.
        if (line.kind == LineKind::Header) {
            findings.push_back({Rule::HeaderGivesNoPoint, i + 1,
                                "it gave " + Numbers(*results, layout) + ", read as about " +
                                        ReadBack(layout, *results)});
            continue;
        }
        // Checked before the values, because Agree passes over a missing height.
        if ((*results)[kHeightResult].has_value() != GivesAHeight(layout)) {
            findings.push_back({Rule::HeightResultOnlyForAHeightSaid, i + 1,
                                "it gave " + Numbers(*results, layout) +
                                        (GivesAHeight(layout) ? " for its height"
                                                              : " without a height said")});
            continue;
        }
        if (GivesBack(layout, *results, line.intended))
            continue;
        // The detail sets what came out beside what was meant, so that a swapped or shifted column
        // can be recognised from the report alone.
        std::string detail = "it gave " + Numbers(*results, layout) + ", read as about " +
                ReadBack(layout, *results) + "; its point " +
                DescribePoint(line.intended, layout.request.direction);
        try {
            detail += " gives " +
                    Numbers(ExpectedResults(layout, AsGiven(layout, line.intended)), layout);
        } catch (const std::exception &error) {
            detail += std::string(" does not convert: ") + error.what();
        }
        if (line.positional && !(*line.positional == line.intended))
            detail += "; by its places it says " +
                    DescribePoint(*line.positional, layout.request.direction);
        // Left out when it equals the reading by places, which would print the same point twice.
        if (line.firstColumns && !(*line.firstColumns == line.intended) &&
            line.firstColumns != line.positional)
            detail += "; in its first columns it says " +
                    DescribePoint(*line.firstColumns, layout.request.direction);
        findings.push_back({Rule::GivesBackItsPoint, i + 1, detail});
    }

    if (shown.converted != run.counts.converted || shown.failed != run.counts.failed ||
        shown.blank != run.counts.blank) {
        findings.push_back({Rule::CountsAddUp, 0,
                            "counted " + std::to_string(run.counts.converted) + " converted, " +
                                    std::to_string(run.counts.failed) + " failed, " +
                                    std::to_string(run.counts.blank) + " blank; the output shows " +
                                    std::to_string(shown.converted) + ", " +
                                    std::to_string(shown.failed) + ", " +
                                    std::to_string(shown.blank)});
    }
    return findings;
}

std::string Report(const RoundTripCase &roundTrip, const BatchRun &run,
                   const std::vector<Finding> &findings)
{
    const FileLayout &layout = roundTrip.layout;
    std::string text = "layout: " + DescribeLayout(layout) + "\ninput:\n";
    for (std::size_t i = 0; i < roundTrip.lines.size(); ++i) {
        const GeneratedLine &line = roundTrip.lines[i];
        text += "  " + std::to_string(i + 1) + " '" + Shown(line.text) + "'";
        if (line.kind == LineKind::Header)
            text += " header";
        else if (line.kind == LineKind::Blank)
            text += " blank";
        else
            text += " means " + DescribePoint(line.intended, layout.request.direction);
        if (line.damaged) {
            text += ", damaged";
            // A damaged line may literally say another point than the one it was made from, or
            // none at all; both are shown, since a result can stem from either.
            text += line.positional
                    ? ", says " + DescribePoint(*line.positional, layout.request.direction)
                    : ", says no point";
            if (line.firstColumns && line.firstColumns != line.positional)
                text += ", in its first columns " +
                        DescribePoint(*line.firstColumns, layout.request.direction);
        }
        text += '\n';
    }
    // A run has either a start failure or output lines, so one of the two is printed.
    if (run.startFailure) {
        text += "the layout did not read: " + *run.startFailure + "\n";
    } else {
        text += "output:\n";
        for (std::size_t i = 0; i < run.lines.size(); ++i)
            text += "  " + std::to_string(i + 1) + " '" + Shown(run.lines[i]) + "'\n";
    }
    for (const Finding &finding : findings) {
        text += "broken: " + std::string(RuleName(finding.rule));
        if (finding.line > 0)
            text += ", line " + std::to_string(finding.line);
        text += ": " + finding.detail + '\n';
    }
    return text;
}

} // namespace roundtrip
