// The batch converter's reading of whole files, against files made from
// fixed seeds with the point each line means (fuzz/RoundTripInput.h) and
// judged by fuzz/RoundTripCheck.h: a converted line gives back its own
// point, the clean lines of plainly readable layouts convert, and the
// output has a line for each input line and counts that add up. The same
// generator and judge run under libFuzzer as fuzz_batch_roundtrip.
//
// Also the two halves themselves: the generator makes every layout it
// promises and says what it wrote, a recorded case replays from its bytes,
// and the judge passes a converter that gives the right results and catches
// each kind of wrong output: a height result for a height not given or of
// no kind said among them.
#include "RoundTripCheck.h"
#include "RoundTripInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using roundtrip::BatchRun;
using roundtrip::Finding;
using roundtrip::GeneratedLine;
using roundtrip::LineKind;
using roundtrip::RoundTripCase;
using roundtrip::Rule;

// Seeds 1 to 3000 run in every sweep here, since the loops stop before kFirstSeed + kSeedCount =
// 3001. The range also feeds the layout coverage test and FindLine, which need even the rarest
// layout to turn up at least once, so a smaller count can fail those tests with no change to the
// converter.
constexpr std::uint64_t kFirstSeed = 1;
constexpr std::uint64_t kSeedCount = 3000;
// Full reports of the first seeds that break a rule; the rest are counted.
constexpr std::size_t kReportsPerRule = 3;

// Each call builds its own chooser, so a case depends on its seed alone and not on which seeds ran
// before. That is what makes the seed number in a failure message enough to rebuild the file.
RoundTripCase CaseOf(std::uint64_t seed)
{
    roundtrip::SeededChooser chooser(seed);
    return roundtrip::GenerateCase(chooser);
}

// ---------------------------------------------------------------------------
// The converter over the seeds, one row for each family of rules.

struct RuleFamily
{
    // Becomes the last part of the test's name, so it has to be unique among the families and made
    // of characters googletest accepts in a name.
    const char *name;
    // HoldsOverTheSeeds drops findings whose rule is not listed here. A rule that is in no family
    // is therefore never enforced on the converter, so a new one has to be added to a row below.
    std::vector<Rule> rules;
};

// googletest finds this by argument-dependent lookup when it prints the parameter, which is why it
// sits in the same namespace as the struct. Without it a failing row would be shown as raw bytes.
void PrintTo(const RuleFamily &family, std::ostream *os)
{
    *os << family.name;
}

class BatchRoundTrip : public testing::TestWithParam<RuleFamily>
{
};

// Runs the converter over all seeds once per family and looks only at that family's rules, so a
// broken rule in one family leaves the other rows green. Failures are non-fatal: the sweep goes on
// to the end and the totals per rule come last.
TEST_P(BatchRoundTrip, HoldsOverTheSeeds)
{
    const RuleFamily &family = GetParam();
    // The seeds that broke each rule, in rising order. The list's length serves both as the limit
    // on full reports and as the total in the summary.
    std::map<Rule, std::vector<std::uint64_t>> brokenBy;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        const RoundTripCase roundTrip = CaseOf(seed);
        const BatchRun run = roundtrip::RunConverter(roundTrip.text, roundTrip.layout.request);
        const std::vector<Finding> all = roundtrip::Check(roundTrip, run);
        std::vector<Finding> findings;
        for (const Finding &finding : all) {
            if (std::find(family.rules.begin(), family.rules.end(), finding.rule) !=
                family.rules.end())
                findings.push_back(finding);
        }
        // A set, because several lines of one file may break the same rule and the seed must still
        // count once for it.
        std::set<Rule> broken;
        for (const Finding &finding : findings)
            broken.insert(finding.rule);
        // One report lists all of the family's findings for the seed, so a seed that breaks two
        // rules is printed once, under the first of them still within its limit.
        bool reported = false;
        for (const Rule rule : broken) {
            std::vector<std::uint64_t> &seeds = brokenBy[rule];
            seeds.push_back(seed);
            // The seed is already in the list here, so sizes 1 to 3 may report. A seed printed
            // under one rule still uses up a place in the others: a rule may get fewer than three
            // reports under its own name, but its seeds stay in the summary.
            if (seeds.size() <= kReportsPerRule && !reported) {
                ADD_FAILURE() << "seed " << seed << " breaks '" << roundtrip::RuleName(rule)
                              << "'\n"
                              << roundtrip::Report(roundTrip, run, findings);
                reported = true;
            }
        }
    }
    // Only rules that broke have an entry, so a clean run adds no failure here. The count is
    // complete while the list of seeds stops at 20.
    for (const auto &[rule, seeds] : brokenBy) {
        std::ostringstream first;
        for (std::size_t i = 0; i < seeds.size() && i < 20; ++i)
            first << ' ' << seeds[i];
        ADD_FAILURE() << "'" << roundtrip::RuleName(rule) << "' broken by " << seeds.size()
                      << " of " << kSeedCount << " seeds, the first:" << first.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
        Rules, BatchRoundTrip,
        testing::Values(RuleFamily {"LinesAndCounts",
                                    {Rule::OneOutputLineEach, Rule::CountsAddUp, Rule::KeepsItsLine,
                                     Rule::ErrorColumnEmptyWhenConverted,
                                     Rule::HeaderGivesNoPoint}},
                        RuleFamily {"OwnPoints", {Rule::GivesBackItsPoint}},
                        RuleFamily {"Heights",
                                    {Rule::HeightResultOnlyForAHeightSaid,
                                     Rule::StopsAtAHeightNotSaidOrNotTaken}},
                        RuleFamily {"MustConvert",
                                    {Rule::NamedHeaderConverts, Rule::BareCoordinatesConvert}}),
        [](const testing::TestParamInfo<RuleFamily> &row) { return row.param.name; });

// ---------------------------------------------------------------------------
// The generator

TEST(BatchRoundTripGenerator, MakesEveryLayoutItPromises)
{
    std::map<std::string, int> seen;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        const RoundTripCase c = CaseOf(seed);
        const roundtrip::FileLayout &layout = c.layout;
        const auto see = [&](const std::string &what) { ++seen[what]; };
        see("notation " + std::to_string(static_cast<int>(layout.notation)));
        see("delimiter " + std::to_string(static_cast<int>(layout.delimiter)) + " decimal " +
            layout.decimalMark);
        if (layout.request.direction == batch::Direction::Inverse)
            see("inverse axes " + std::to_string(static_cast<int>(layout.request.axes)));
        if (layout.notation == roundtrip::Notation::MarkedDms)
            see("marks " + std::string(layout.marks.minutes) + " letters " +
                std::to_string(static_cast<int>(layout.letters)));
        if (layout.notation == roundtrip::Notation::BlankDmsWithLetters)
            see("letters between blanks " + std::to_string(static_cast<int>(layout.letters)));
        see(layout.header ? (layout.headerDamaged ? "damaged header" : "header") : "no header");
        see(layout.height ? "height" : "no height");
        if (layout.header && layout.height)
            see("height name " + std::to_string(static_cast<int>(layout.heightName)) +
                (layout.request.heights
                         ? " heights " + std::to_string(static_cast<int>(*layout.request.heights))
                         : ""));
        see(layout.crLf ? "CR LF" : "LF");
        if (layout.pointNumber)
            see("point number");
        if (layout.extraColumns > 0)
            see("extra columns");
        if (layout.quotedDelimiter)
            see("quoted delimiter");
        std::size_t dataLines = 0;
        for (const GeneratedLine &line : c.lines) {
            if (line.kind == LineKind::Blank)
                see("blank line");
            if (line.kind != LineKind::Data)
                continue;
            ++dataLines;
            if (line.damaged)
                see(line.positional ? "damaged line that reads" : "damaged line that does not");
            if (line.damaged && line.positional && !(*line.positional == line.intended))
                see("damaged line that reads as another point");
        }
        see("data lines " + std::to_string(dataLines));
    }
    std::vector<std::string> expected = {
            "header", "no header", "damaged header", "height", "no height", "CR LF", "LF",
            "point number", "extra columns", "quoted delimiter", "blank line",
            "damaged line that reads", "damaged line that does not",
            "damaged line that reads as another point", "marks ' letters 0", "marks ′ letters 1",
            "marks ’ letters 2", "marks ´ letters 1", "letters between blanks 1",
            "letters between blanks 2",
            // Ellipsoidal, Bpv, unsaid; unsaid and said
            // ellipsoidal, or none.
            "height name 0", "height name 1", "height name 2", "height name 2 heights 0",
            "height name 2 heights 3"};
    for (int notation = 0; notation <= 6; ++notation)
        expected.push_back("notation " + std::to_string(notation));
    for (int delimiter = 0; delimiter < 4; ++delimiter) {
        for (const char mark : {'.', ','})
            expected.push_back("delimiter " + std::to_string(delimiter) + " decimal " + mark);
    }
    for (int axes = 0; axes < 3; ++axes)
        expected.push_back("inverse axes " + std::to_string(axes));
    for (int lines = 1; lines <= 6; ++lines)
        expected.push_back("data lines " + std::to_string(lines));
    for (const std::string &what : expected)
        EXPECT_GT(seen[what], 0) << what;
}

// A clean line, under a clean header or none, says its point where the
// layout puts the coordinates: the two accounts the generator keeps of a
// line agree wherever nothing was deleted.
TEST(BatchRoundTripGenerator, CleanLinesSayTheirPointAtTheirPlaces)
{
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        const RoundTripCase c = CaseOf(seed);
        // Skips the whole file, clean lines included, because the agreement is promised only under
        // a header that is whole or absent.
        if (c.layout.headerDamaged)
            continue;
        for (const GeneratedLine &line : c.lines) {
            if (line.kind != LineKind::Data || line.damaged)
                continue;
            // Has to be fatal: the next check dereferences the optional.
            ASSERT_TRUE(line.positional)
                    << "seed " << seed << ": '" << roundtrip::Shown(line.text) << "'";
            EXPECT_EQ(*line.positional, line.intended)
                    << "seed " << seed << ": '" << roundtrip::Shown(line.text) << "'";
        }
    }
}

// The point a line means is the value of its digits: read here by hand for
// the two plainest notations, decimal degrees and marked degrees, minutes
// and seconds, on lines of bare coordinates.
TEST(BatchRoundTripGenerator, DigitsMeanTheIntendedPoint)
{
    // Both notations are counted because the filter below is narrow. Without the checks at the
    // end, a generator that stopped making such files would let this test pass with nothing read.
    int decimalLines = 0;
    int dmsLines = 0;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        const RoundTripCase c = CaseOf(seed);
        const roundtrip::FileLayout &layout = c.layout;
        const bool plainDecimal = layout.notation == roundtrip::Notation::Decimal;
        const bool plainDms = layout.notation == roundtrip::Notation::MarkedDms &&
                layout.marks.seconds == "''" && layout.letters == roundtrip::LetterPlace::None;
        // Keeps files this small reader can split without help: semicolons between fields, a point
        // as decimal mark, and exactly two columns, or three with a height. Point numbers and
        // extra columns are shut out by the column count, so field 0 and field 1 are the
        // coordinates and field 2 the height.
        if (layout.request.direction != batch::Direction::Forward ||
            layout.delimiter != batch::Delimiter::Semicolon || layout.decimalMark != '.' ||
            layout.columnCount != (layout.height ? 3U : 2U) || !(plainDecimal || plainDms))
            continue;
        for (const GeneratedLine &line : c.lines) {
            if (line.kind != LineKind::Data || line.damaged)
                continue;
            // Without a height column the third value stays 0, and the check below then expects
            // the intended height to be 0 too.
            double read[3] = {0, 0, 0};
            std::string_view rest = line.text;
            for (std::size_t i = 0; i < layout.columnCount; ++i) {
                // The last field has no semicolon after it, so find gives npos and the minimum
                // turns that into the rest of the line.
                const std::size_t end = std::min(rest.find(';'), rest.size());
                std::string field(rest.substr(0, end));
                // Limited to what is left, since removing more than the view holds is undefined.
                // For "12.5;7" the first pass removes 5 characters and leaves "7"; the second has
                // end = 1 and removes 1, not 2.
                rest.remove_prefix(std::min(end + 1, rest.size()));
                // from_chars takes neither leading blanks nor a plus sign, so both are stripped
                // first. A field of blanks alone becomes empty and then fails to parse.
                field.erase(0, field.find_first_not_of(' '));
                if (field.starts_with("+"))
                    field.erase(0, 1);
                // Only the two coordinates are written in degrees, minutes and seconds; the height
                // goes through the decimal branch in either notation.
                if (i < 2 && plainDms) {
                    unsigned degrees = 0;
                    unsigned minutes = 0;
                    double seconds = 0;
                    ASSERT_EQ(
                            std::sscanf(field.c_str(), "%u°%u'%lf''", &degrees, &minutes, &seconds),
                            3)
                            << field;
                    // For example 50°30'36'' is 50 + 30/60 + 36/3600 = 50.51. Dividing by 60.0
                    // keeps the minutes from being cut to a whole number.
                    read[i] = degrees + minutes / 60.0 + seconds / 3600;
                } else {
                    const auto [last, error] =
                            std::from_chars(field.data(), field.data() + field.size(), read[i]);
                    // The whole field must be used up, so a number followed by stray characters
                    // fails instead of passing on its first digits.
                    ASSERT_TRUE(error == std::errc() && last == field.data() + field.size())
                            << field;
                }
            }
            // Near 180 degrees neighbouring doubles are about 3e-14 apart, so 1e-12 leaves room
            // for the rounding of the three-part sum and still catches a wrong digit far below
            // what the files are judged by.
            EXPECT_NEAR(read[0], line.intended.first, 1e-12) << roundtrip::Shown(line.text);
            EXPECT_NEAR(read[1], line.intended.second, 1e-12) << roundtrip::Shown(line.text);
            EXPECT_NEAR(read[2], line.intended.height_m, 1e-12) << roundtrip::Shown(line.text);
            ++(plainDms ? dmsLines : decimalLines);
        }
    }
    EXPECT_GT(decimalLines, 0);
    EXPECT_GT(dmsLines, 0);
}

// Blank lines may come before it, so the search goes on to the first data line and stops there.
// Later data lines may be damaged.
TEST(BatchRoundTripGenerator, FirstLineWithoutHeaderIsNeverDamaged)
{
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        const RoundTripCase c = CaseOf(seed);
        if (c.layout.header)
            continue;
        for (const GeneratedLine &line : c.lines) {
            if (line.kind == LineKind::Data) {
                EXPECT_FALSE(line.damaged) << "seed " << seed;
                break;
            }
        }
    }
}

// The recorder passes on the seeded choices while it notes them, so its bytes are read only after
// generation has finished. Playing them back must ask for the same choices in the same order; a
// mismatch would show up as different text.
TEST(BatchRoundTripGenerator, RecordedChoicesReplayFromTheirBytes)
{
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + 100; ++seed) {
        roundtrip::SeededChooser seeded(seed);
        roundtrip::RecordingChooser recording(seeded);
        const RoundTripCase recorded = roundtrip::GenerateCase(recording);
        roundtrip::ByteChooser bytes(recording.Bytes());
        EXPECT_EQ(roundtrip::GenerateCase(bytes).text, recorded.text) << "seed " << seed;
    }
}

// The calls share one position in the bytes, so their order is part of the test. That the second
// call still gets the 7 shows that a choice with a single outcome used up nothing.
TEST(BatchRoundTripGenerator, ByteChooserTakesTheBytesACountNeeds)
{
    const std::uint8_t bytes[] = {7, 0x34, 0x12, 200};
    roundtrip::ByteChooser chooser(bytes);
    EXPECT_EQ(chooser.Below(1), 0U);          // no byte
    EXPECT_EQ(chooser.Below(5), 2U);          // 7 % 5
    EXPECT_EQ(chooser.Below(65536), 0x1234U); // two bytes, little-endian
    EXPECT_EQ(chooser.Below(1000), 200U);     // two bytes, the second gone: 0
    EXPECT_EQ(chooser.Below(256), 0U);        // none left
}

// ---------------------------------------------------------------------------
// The judge, on output made by hand: the right results pass, and each kind
// of wrong output is caught under its rule.

std::string Fixed(double value, int decimals)
{
    // Ample for degrees and metres with up to nine decimals; snprintf would cut a longer number
    // short and not write past the end.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The result columns of a point, each after the delimiter, then the empty
// error column: without the height's where withHeight is false, and then
// for a height of 0.
std::string ResultsOf(const RoundTripCase &c, roundtrip::Point point, bool withHeight)
{
    const char delimiter = batch::DelimiterChar(c.layout.delimiter);
    if (!withHeight)
        point.height_m = 0;
    const std::vector<double> results = roundtrip::ExpectedResults(c.layout, point);
    std::string out;
    for (std::size_t r = 0; r < results.size(); ++r) {
        out += delimiter;
        if (withHeight || r != roundtrip::kHeightResult)
            out += Fixed(results[r], r < 2 ? 9 : 3);
    }
    return out + delimiter;
}

// The results a right converter gives a line's point.
std::string RightResults(const RoundTripCase &c, const roundtrip::Point &point)
{
    return ResultsOf(c, point, roundtrip::GivesAHeight(c.layout));
}

// The output a right converter gives: every data line converted to its
// point, the header taken as such; or, where the header's height stops the
// input and that is asked for, no line at all.
BatchRun RightRun(const RoundTripCase &c, bool stopsWhereItMust = true)
{
    BatchRun run;
    if (stopsWhereItMust && roundtrip::HeightStops(c.layout) && !c.layout.headerDamaged) {
        run.startFailure = "the height's kind is not said or not taken";
        return run;
    }
    run.delimiter = c.layout.delimiter;
    const char delimiter = batch::DelimiterChar(c.layout.delimiter);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const GeneratedLine &line = c.lines[i];
        std::string out = line.text;
        if (line.kind == LineKind::Header) {
            run.headerLine = i;
            out += delimiter + std::string("results");
        } else if (line.kind == LineKind::Data) {
            out += RightResults(c, line.intended);
            ++run.counts.converted;
        } else {
            ++run.counts.blank;
        }
        run.lines.push_back(out);
    }
    return run;
}

// The rules broken, each once however many findings there are. Most tests compare the whole set,
// so a spoiled run must break the intended rule and no other.
std::set<Rule> BrokenRules(const RoundTripCase &c, const BatchRun &run)
{
    std::set<Rule> rules;
    for (const Finding &finding : roundtrip::Check(c, run))
        rules.insert(finding.rule);
    return rules;
}

// The first case of the seeds with a data line the predicate accepts, and
// that line's index; of the cases whose lines a right converter converts.
std::optional<std::pair<RoundTripCase, std::size_t>>
FindLine(const std::function<bool(const RoundTripCase &, const GeneratedLine &)> &accepts)
{
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        RoundTripCase c = CaseOf(seed);
        if (RightRun(c).startFailure)
            continue;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            if (c.lines[i].kind == LineKind::Data && accepts(c, c.lines[i]))
                return std::pair(std::move(c), i);
        }
    }
    return std::nullopt;
}

TEST(BatchRoundTripCheck, PassesTheRightResults)
{
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
        const RoundTripCase c = CaseOf(seed);
        const BatchRun run = RightRun(c);
        const std::vector<Finding> findings = roundtrip::Check(c, run);
        EXPECT_TRUE(findings.empty()) << "seed " << seed << "\n"
                                      << roundtrip::Report(c, run, findings);
    }
}

TEST(BatchRoundTripCheck, CatchesAnotherPoint)
{
    const auto found =
            FindLine([](const RoundTripCase &, const GeneratedLine &l) { return !l.damaged; });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    roundtrip::Point moved = c.lines[line].intended;
    // About 10 cm, well beyond the rounding: 1e-6 degrees, or 0.1 m of X.
    moved.first += c.layout.request.direction == batch::Direction::Forward ? 1e-6 : 0.1;
    run.lines[line] = c.lines[line].text + RightResults(c, moved);
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::GivesBackItsPoint});
}

// A damaged line that converts to what it now says where the layout puts
// the coordinates has still given another point than the one meant: only
// failing is right for it.
TEST(BatchRoundTripCheck, RefusesWhatADamagedLineSaysAtItsPlaces)
{
    const auto found = FindLine([](const RoundTripCase &, const GeneratedLine &l) {
        return l.damaged && l.positional && !(*l.positional == l.intended);
    });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    run.lines[line] = c.lines[line].text + RightResults(c, *c.lines[line].positional);
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::GivesBackItsPoint});
}

// Without a header, the first three columns are no reading of their own.
TEST(BatchRoundTripCheck, RefusesWhatALineSaysInItsFirstColumnsWithoutAHeader)
{
    const auto found = FindLine([](const RoundTripCase &, const GeneratedLine &l) {
        return l.firstColumns && !(*l.firstColumns == l.intended) && l.firstColumns != l.positional;
    });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    run.lines[line] = c.lines[line].text + RightResults(c, *c.lines[line].firstColumns);
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::GivesBackItsPoint});
}

// A failed line of a file: the result columns empty, then the reason.
std::string Failed(const RoundTripCase &c, const GeneratedLine &line)
{
    const char delimiter = batch::DelimiterChar(c.layout.delimiter);
    const std::size_t results = roundtrip::ResultTolerances(c.layout).size();
    // One delimiter more than there are results: with three results and semicolons, ";;;;" leaves
    // three empty columns and then opens the one for the reason. The same reason is used whatever
    // the line's trouble is.
    return line.text + std::string(results + 1, delimiter) + "latitude 'x' is not an angle";
}

TEST(BatchRoundTripCheck, LetsADamagedLineFail)
{
    const auto found =
            FindLine([](const RoundTripCase &, const GeneratedLine &l) { return l.damaged; });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    run.lines[line] = Failed(c, c.lines[line]);
    // The line moves from one count to the other so that the total still adds up. Otherwise
    // CountsAddUp would break as well and hide what is being tested.
    --run.counts.converted;
    ++run.counts.failed;
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {});
}

TEST(BatchRoundTripCheck, CatchesAFailedLineUnderANamedHeader)
{
    // MustConvert names the rule that obliges a line to convert, so the line is picked by the
    // judge's own condition, and failing it must break exactly that rule.
    const auto found = FindLine([](const RoundTripCase &rc, const GeneratedLine &l) {
        return roundtrip::MustConvert(rc.layout, l) == Rule::NamedHeaderConverts;
    });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    run.lines[line] = Failed(c, c.lines[line]);
    --run.counts.converted;
    ++run.counts.failed;
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::NamedHeaderConverts});
}

TEST(BatchRoundTripCheck, CatchesAFailedLineOfBareCoordinates)
{
    // The same condition for files that convert on the strength of their bare coordinates. The
    // three runs below are the ways such a line can go unconverted, and each must break the same
    // single rule.
    const auto found = FindLine([](const RoundTripCase &rc, const GeneratedLine &l) {
        return roundtrip::MustConvert(rc.layout, l) == Rule::BareCoordinatesConvert;
    });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    run.lines[line] = Failed(c, c.lines[line]);
    --run.counts.converted;
    ++run.counts.failed;
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::BareCoordinatesConvert});

    // Taken for a header, it did not convert either.
    run = RightRun(c);
    // The converted count drops and no other rises, because a header is in none of the counts.
    run.headerLine = line;
    --run.counts.converted;
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::BareCoordinatesConvert});

    // Nor where the layout did not read at all.
    BatchRun stopped;
    // This run has no output lines and no counts, yet only the conversion rule is expected: a
    // converter that never started is not also blamed for missing lines or wrong totals.
    stopped.startFailure = "no layout";
    EXPECT_EQ(BrokenRules(c, stopped), std::set<Rule> {Rule::BareCoordinatesConvert});
}

TEST(BatchRoundTripCheck, CatchesAHeaderThatGaveAPoint)
{
    const auto found = FindLine(
            [](const RoundTripCase &rc, const GeneratedLine &) { return rc.layout.header; });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;
    BatchRun run = RightRun(c);
    const std::size_t header = *run.headerLine;
    run.headerLine.reset();
    run.lines[header] = c.lines[header].text + RightResults(c, c.lines[line].intended);
    ++run.counts.converted;
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::HeaderGivesNoPoint});
}

// A height result where the line gives no height, or whose kind the file
// does not say, is caught; so is a missing one where it gives one.
TEST(BatchRoundTripCheck, CatchesAHeightResultWithoutAHeight)
{
    for (const bool withHeight : {false, true}) {
        const auto found = FindLine([&](const RoundTripCase &rc, const GeneratedLine &l) {
            return !l.damaged && roundtrip::GivesAHeight(rc.layout) != withHeight;
        });
        ASSERT_TRUE(found) << "no seed makes such a line";
        const auto &[c, line] = *found;
        BatchRun run = RightRun(c);
        run.lines[line] = c.lines[line].text + ResultsOf(c, c.lines[line].intended, withHeight);
        EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::HeightResultOnlyForAHeightSaid})
                << (withHeight ? "a height result for none" : "no height result for a height");
    }
}

// A header whose height is of no kind said, or Bpv for Helmert's method,
// must stop the input: converting its lines is caught, each line's height
// result too.
TEST(BatchRoundTripCheck, CatchesAHeightOfNoKindThatConverted)
{
    for (const roundtrip::HeightName name :
         {roundtrip::HeightName::Bpv, roundtrip::HeightName::Unsaid}) {
        std::optional<RoundTripCase> found;
        for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount && !found; ++seed) {
            RoundTripCase c = CaseOf(seed);
            if (roundtrip::HeightStops(c.layout) && !c.layout.headerDamaged &&
                c.layout.heightName == name)
                found = std::move(c);
        }
        ASSERT_TRUE(found) << "no seed makes such a file";
        BatchRun run = RightRun(*found, false);
        for (std::size_t i = 0; i < found->lines.size(); ++i) {
            if (found->lines[i].kind == LineKind::Data)
                run.lines[i] =
                        found->lines[i].text + ResultsOf(*found, found->lines[i].intended, true);
        }
        EXPECT_EQ(BrokenRules(*found, run),
                  (std::set<Rule> {Rule::HeightResultOnlyForAHeightSaid,
                                   Rule::StopsAtAHeightNotSaidOrNotTaken}));
        EXPECT_EQ(BrokenRules(*found, RightRun(*found)), std::set<Rule> {});
    }
}

TEST(BatchRoundTripCheck, CatchesWrongLinesAndCounts)
{
    const auto found =
            FindLine([](const RoundTripCase &, const GeneratedLine &l) { return !l.damaged; });
    ASSERT_TRUE(found) << "no seed makes such a line";
    const auto &[c, line] = *found;

    // The run is built anew before each change below, so that one kind of wrong output does not
    // carry over into the next check.
    BatchRun run = RightRun(c);
    run.lines.push_back("");
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::OneOutputLineEach});

    run = RightRun(c);
    // Nothing failed in this run, so the counts now come to one more than the lines they describe.
    ++run.counts.failed;
    EXPECT_EQ(BrokenRules(c, run), std::set<Rule> {Rule::CountsAddUp});

    run = RightRun(c);
    // Losing its first character means the output no longer starts with the input line. Only
    // membership is checked here, as the cut may upset other rules too.
    run.lines[line].erase(0, 1);
    EXPECT_TRUE(BrokenRules(c, run).contains(Rule::KeepsItsLine));

    // Results missing, yet no reason given.
    run = RightRun(c);
    // Delimiters alone: the results are empty and so is the place for the reason. The counts are
    // changed to call the line failed, so the missing reason is what must be caught; other rules
    // may break with it, hence the looser check.
    run.lines[line] = c.lines[line].text + std::string(6, batch::DelimiterChar(c.layout.delimiter));
    --run.counts.converted;
    ++run.counts.failed;
    EXPECT_TRUE(BrokenRules(c, run).contains(Rule::ErrorColumnEmptyWhenConverted));
}

} // namespace
