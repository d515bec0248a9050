// Output lines: the worked examples of the datum transformation and the
// projection through each delimiter, the inverse back to their WGS-84
// points, the error column for each kind of failure, headers, line breaks
// and blank lines.
#include "LineConverter.h"

#include "InputStart.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using batch::Delimiter;
using batch::Direction;
using batch::InputFormat;

// The text comes back whether or not the conversion worked, because a failed line is written too,
// with its reason in the last column. Pass a pointer to learn the outcome; with null it is
// dropped.
std::string Converted(const InputFormat &format, std::string_view line, bool *converted = nullptr)
{
    std::string out;
    const bool ok = batch::LineConverter(format).Convert(line, out);
    if (converted)
        *converted = ok;
    return out;
}

struct ForwardCase
{
    const char *name;
    const char *line;
    // What the detection has to find by itself. In the Semicolon row the commas are decimal ones,
    // in the Comma row they part two columns.
    Delimiter delimiter;
    // Ends in a delimiter, since the error column after it is empty on success. Bohemia's line has
    // no height, so its Bessel height is left empty as well: two commas together.
    const char *output;
};

// GoogleTest finds this function by the type of its argument. Without it a row would be printed as
// raw bytes, pointers among them, which can change from run to run.
void PrintTo(const ForwardCase &c, std::ostream *os)
{
    *os << c.name;
}

class ForwardLine : public testing::TestWithParam<ForwardCase>
{
};

TEST_P(ForwardLine, CarriesTheWorkedExample)
{
    const ForwardCase &c = GetParam();
    bool converted = false;
    // The line serves as its own sample: the format detected here also drives the conversion, so a
    // wrong detection shows up in the output as well.
    const InputFormat format = batch::DetectInputStart(c.line, {}).format;
    EXPECT_EQ(format.delimiter, c.delimiter);
    EXPECT_EQ(Converted(format, c.line, &converted), c.output);
    EXPECT_TRUE(converted);
}

// The results are the worked examples of the datum transformation (Bessel
// B, L to 1e-10 degrees, H to the millimetre) and of the projection (X, Y
// to the millimetre), rounded to the columns' decimals.
INSTANTIATE_TEST_SUITE_P(
        WorkedExamples, ForwardLine,
        testing::Values(
                ForwardCase {"PragueBlanks", "50 5 0 N 14 25 0 E 300", Delimiter::Blanks,
                             "50 5 0 N 14 25 0 E 300 50.084114699 14.417757819 254.916 "
                             "1043423.475 743197.584 "},
                ForwardCase {"PragueSemicolonDecimalComma", "50,0833333333333;14,4166666666667;300",
                             Delimiter::Semicolon,
                             "50,0833333333333;14,4166666666667;300;50.084114699;14.417757819;"
                             "254.916;1043423.475;743197.584;"},
                ForwardCase {"MoraviaTab", "N49°0'0''\tE17°0'0''\t250", Delimiter::Tab,
                             "N49°0'0''\tE17°0'0''\t250\t49.000567191\t17.001363521\t205.683\t"
                             "1185332.835\t571971.461\t"},
                ForwardCase {"BohemiaCommaWithoutHeight", "50,15", Delimiter::Comma,
                             "50,15,50.000752505,15.001167042,,1058147.373,703011.967,"}),
        [](const testing::TestParamInfo<ForwardCase> &row) { return row.param.name; });

// Reads as numbers the columns from index skip onwards, counted from 0. Empty columns leave no
// gap: "a;b;c;1;;3;" with 3 skipped gives 1 and 3, so a caller has to check the count before
// relying on positions.
std::vector<double> NumbersAfter(const std::string &line, char delimiter, std::size_t skip)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    // Start may equal the size, for the empty column after a last delimiter. With "7;" the second
    // round starts at 2, finds no delimiter, and the next start of 3 ends the loop.
    for (std::size_t column = 0; start <= line.size(); ++column) {
        std::size_t end = line.find(delimiter, start);
        // npos plus 1 wraps round to 0 and would send the loop back to the first column for ever.
        if (end == std::string::npos)
            end = line.size();
        if (column >= skip && end > start) {
            double value = 0;
            // Reads a decimal point whatever the locale. Text that does not begin as a number
            // leaves the value at 0, and the column is still counted.
            std::from_chars(line.data() + start, line.data() + end, value);
            numbers.push_back(value);
        }
        start = end + 1;
    }
    return numbers;
}

struct InverseCase
{
    const char *name;
    const char *line;
    double lat_deg, lon_deg, h_m;
};

void PrintTo(const InverseCase &c, std::ostream *os)
{
    *os << c.name;
}

class InverseLine : public testing::TestWithParam<InverseCase>
{
};

// The projection's worked examples read backwards reach their WGS-84
// points; X and Y are given to the millimetre, which is 1e-8 degrees.
TEST_P(InverseLine, ReachesTheWorkedExamplesPoint)
{
    const InverseCase &c = GetParam();
    const std::string out = Converted({Direction::Inverse, Delimiter::Semicolon, 3}, c.line);
    // A failure's reason would stand after the last delimiter. Stopping here shows it with the
    // line and keeps it from being read as a number below.
    ASSERT_EQ(out.back(), ';') << out; // an empty error column
    const std::vector<double> results = NumbersAfter(out, ';', 3);
    // The split drops empty results, so a smaller count means one is missing, and the indexes
    // below would reach past the end.
    ASSERT_EQ(results.size(), 3U) << out;
    EXPECT_NEAR(results[0], c.lat_deg, 1e-8);
    EXPECT_NEAR(results[1], c.lon_deg, 1e-8);
    EXPECT_NEAR(results[2], c.h_m, 0.001);
}

// The inputs are the projected results of the ForwardLine rows, so the two tables check one
// another. 5.0 / 60 has to be floating-point: 5 / 60 between integers is 0, and Prague would be
// expected at latitude 50 instead of 50.0833. Bohemia's row has decimal commas in its input.
INSTANTIATE_TEST_SUITE_P(
        WorkedExamples, InverseLine,
        testing::Values(InverseCase {"Prague", "1043423.475;743197.584;254.916", 50 + 5.0 / 60,
                                     14 + 25.0 / 60, 300},
                        InverseCase {"Moravia", "1185332.835;571971.461;205.683", 49, 17, 250},
                        InverseCase {"Bohemia", "1058147,373;703011,967;-44,795", 50, 15, 0}),
        [](const testing::TestParamInfo<InverseCase> &row) { return row.param.name; });

struct FailureCase
{
    const char *name;
    Direction direction;
    const char *line;
    // The input, empty results, then the reason. A forward line has five results and an inverse
    // one three, so six semicolons follow a full forward line and four an inverse one. Each
    // missing input column adds one more: the line "50" is followed by eight.
    const char *output;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailingLine : public testing::TestWithParam<FailureCase>
{
};

TEST_P(FailingLine, HasEmptyResultsAndItsReason)
{
    const FailureCase &c = GetParam();
    // Starts as the opposite of what is expected, so that only a value written by the conversion
    // can satisfy the last check.
    bool converted = true;
    EXPECT_EQ(Converted({c.direction, Delimiter::Semicolon, 3}, c.line, &converted), c.output);
    EXPECT_FALSE(converted);
}

// One row for each kind of failure: a column that is not a number, a value
// out of range, and a floating-point failure (the cone's pole, where the
// inverse projection divides by zero).
INSTANTIATE_TEST_SUITE_P(
        Failures, FailingLine,
        testing::Values(
                FailureCase {"NotANumber", Direction::Forward, "fifty;14;300",
                             "fifty;14;300;;;;;;latitude 'fifty' is not an angle"},
                FailureCase {"HeightNotANumber", Direction::Forward, "50;14;high",
                             "50;14;high;;;;;;height 'high' is not a number"},
                FailureCase {"OutOfRange", Direction::Forward, "91;14;0",
                             "91;14;0;;;;;;latitude '91' is beyond 90 degrees"},
                FailureCase {
                        "MinutesOutOfRange", Direction::Forward, "50 75 0 N;14;0",
                        "50 75 0 N;14;0;;;;;;latitude '50 75 0 N' has minutes or seconds of 60 "
                        "or more"},
                FailureCase {"MissingColumns", Direction::Forward, "50",
                             "50;;;;;;;;the line has 1 column where the first line has 3"},
                FailureCase {"EmptyColumns", Direction::Forward, "50;;",
                             "50;;;;;;;;a line needs a latitude and a longitude"},
                // A message holding the delimiter is quoted, as its column is.
                FailureCase {"QuotedMessage", Direction::Forward, "\"50;1\";14;0",
                             "\"50;1\";14;0;;;;;;\"latitude '50;1' is not an angle\""},
                FailureCase {"InverseNotANumber", Direction::Inverse, "1043423.475;west;0",
                             "1043423.475;west;0;;;;Y 'west' is not a number"},
                FailureCase {"InverseOutOfRange", Direction::Inverse, "-1;5;0",
                             "-1;5;0;;;;X '-1' and Y '5' are outside the projection (X is a "
                             "positive southing)"},
                FailureCase {
                        "FloatingPointFailure", Direction::Inverse, "0;0;0",
                        "0;0;0;;;;the point is outside what the projection covers (Floating point "
                        "division by zero)"}),
        [](const testing::TestParamInfo<FailureCase> &row) { return row.param.name; });

struct HeaderCase
{
    const char *name;
    Direction direction;
    Delimiter delimiter;
    // Counts the input's columns only; the results and the error column come on top. With no
    // header in the input, the names are made from this count and the direction.
    std::size_t columns;
    const char *inputHeader;
    const char *output;
};

void PrintTo(const HeaderCase &c, std::ostream *os)
{
    *os << c.name;
}

class OutputHeader : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(OutputHeader, ExtendsOrNamesTheInputColumns)
{
    const HeaderCase &c = GetParam();
    std::string out;
    // Appended without a line break, as the expected texts show, so ending the line is left to the
    // caller.
    batch::LineConverter({c.direction, c.delimiter, c.columns}).AppendHeader(c.inputHeader, out);
    EXPECT_EQ(out, c.output);
}

// A header of the input's own is kept as it is and only the result names are added. In a made one,
// two forward columns get names for latitude and longitude and none for a height, and a column
// beyond the three known ones is named by its position from 1, hence column4.
INSTANTIATE_TEST_SUITE_P(
        Headers, OutputHeader,
        testing::Values(
                HeaderCase {"KeptAndExtended", Direction::Forward, Delimiter::Semicolon, 3,
                            "lat;lon;h",
                            "lat;lon;h;bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;y_west_m;"
                            "error"},
                HeaderCase {
                        "MadeForTwoColumns", Direction::Forward, Delimiter::Blanks, 2, "",
                        "wgs84_lat wgs84_lon bessel_lat_deg bessel_lon_deg bessel_h_m x_south_m "
                        "y_west_m error"},
                HeaderCase {"MadeForExtraColumns", Direction::Inverse, Delimiter::Tab, 4, "",
                            "x_south_m\ty_west_m\tbessel_h_m\tcolumn4\twgs84_lat_deg\twgs84_lon_"
                            "deg\twgs84_h_"
                            "m\terror"}),
        [](const testing::TestParamInfo<HeaderCase> &row) { return row.param.name; });

// The same point in each axis form, with each separator and way of writing
// angles; lines that lack or have extra columns; points outside the area.
struct StyledCase
{
    const char *name;
    InputFormat format;
    // In the order of the rows' braces: the decimal separator of the results, angles in degrees,
    // minutes and seconds, and leave to convert points outside the area. Empty braces mean a
    // decimal point, decimal degrees and the area check on.
    batch::ResultStyle style;
    const char *line;
    const char *output;
    bool converts;
};

void PrintTo(const StyledCase &c, std::ostream *os)
{
    *os << c.name;
}

class StyledLine : public testing::TestWithParam<StyledCase>
{
};

TEST_P(StyledLine, IsWrittenAsAsked)
{
    const StyledCase &c = GetParam();
    std::string out;
    EXPECT_EQ(batch::LineConverter(c.format, c.style).Convert(c.line, out), c.converts);
    EXPECT_EQ(out, c.output);
}

// The point at 50°5' and 14°25' in decimal degrees. The 13 decimals are enough to give the same
// result digits as the degrees and minutes of the PragueBlanks row.
constexpr const char *kPragueDecimal = "50.0833333333333;14.4166666666667;300";
// The members left out take their defaults, which the rows show as X before Y, both positive, and
// a height in the third column.
const InputFormat kSemicolons {Direction::Forward, Delimiter::Semicolon, 3};
const InputFormat kInverseSemicolons {Direction::Inverse, Delimiter::Semicolon, 3};

// Epsg5514 turns X 1043423.475 and Y 743197.584 into -743197.584 and -1043423.475; CzechList swaps
// them and keeps the signs. Seconds are cut after three decimals, not rounded: 0.084114699 degrees
// are 302.8129 seconds, and 5'2.8129'' is expected as 2.812. The copied input keeps its own
// decimal sign in each style. The column count is checked before the values, so ShortLine's x is
// not reported as a bad number. The assumed height of 0 moves the inverse latitude slightly, to
// 50.083333308.
INSTANTIATE_TEST_SUITE_P(
        Styles, StyledLine,
        testing::Values(
                // EPSG:5514: easting -Y, northing -X (held to PROJ in
                // BatchAxesProjAgreementTest).
                StyledCase {
                        "Epsg5514",
                        {Direction::Forward, Delimiter::Semicolon, 3, batch::AxisForm::Epsg5514},
                        {},
                        kPragueDecimal,
                        "50.0833333333333;14.4166666666667;300;50.084114699;14.417757819;"
                        "254.916;-743197.584;-1043423.475;",
                        true},
                StyledCase {
                        "CzechList",
                        {Direction::Forward, Delimiter::Semicolon, 3, batch::AxisForm::CzechList},
                        {},
                        kPragueDecimal,
                        "50.0833333333333;14.4166666666667;300;50.084114699;14.417757819;"
                        "254.916;743197.584;1043423.475;",
                        true},
                StyledCase {"DecimalComma",
                            kSemicolons,
                            {',', false, false},
                            kPragueDecimal,
                            "50.0833333333333;14.4166666666667;300;50,084114699;14,417757819;"
                            "254,916;1043423,475;743197,584;",
                            true},
                // The window's own texts for the worked example's Bessel B, L.
                StyledCase {"DegreesMinutesSeconds",
                            kSemicolons,
                            {'.', true, false},
                            kPragueDecimal,
                            "50.0833333333333;14.4166666666667;300;N50°5'2.812'';E14°25'3.928'';"
                            "254.916;1043423.475;743197.584;",
                            true},
                StyledCase {"DegreesMinutesSecondsWithComma",
                            kSemicolons,
                            {',', true, false},
                            kPragueDecimal,
                            "50.0833333333333;14.4166666666667;300;N50°5'2,812'';E14°25'3,928'';"
                            "254,916;1043423,475;743197,584;",
                            true},
                StyledCase {"InverseDegreesMinutesSeconds",
                            kInverseSemicolons,
                            {'.', true, false},
                            "1043423.475;743197.584;254.916",
                            "1043423.475;743197.584;254.916;N50°5'0'';E14°24'59.999'';300.000;",
                            true},
                // A layout without a height column: the point at a height of
                // 0, without a height result.
                StyledCase {"NoHeightColumn",
                            {Direction::Forward,
                             Delimiter::Semicolon,
                             2,
                             batch::AxisForm::Epsg5513,
                             {0, 1, std::nullopt}},
                            {},
                            "50.1;14.2",
                            "50.1;14.2;50.100790355;14.201061770;;1039450.856;"
                            "758297.227;",
                            true},
                StyledCase {"InverseNoHeightColumn",
                            {Direction::Inverse,
                             Delimiter::Semicolon,
                             2,
                             batch::AxisForm::Epsg5513,
                             {0, 1, std::nullopt}},
                            {},
                            "1043423.475;743197.584",
                            "1043423.475;743197.584;50.083333308;14.416666627;;",
                            true},
                // A line short of the layout's columns fails, its results kept
                // in their columns.
                StyledCase {"ShortLineBetweenBlanks",
                            {Direction::Forward, Delimiter::Blanks, 3},
                            {},
                            "50.1 14.2",
                            "50.1 14.2 -      the line has 2 columns where the first line has 3",
                            false},
                StyledCase {"ShortLine",
                            kSemicolons,
                            {},
                            "50.1;x",
                            "50.1;x;;;;;;;the line has 2 columns where the first line has 3",
                            false},
                StyledCase {"ColumnsBeyondTheHeader",
                            kSemicolons,
                            {},
                            "50.1;14.2;300;x",
                            "50.1;14.2;300;x;;;;;;the line has 4 columns where the first line has "
                            "3",
                            false},
                // Swapped latitude and longitude land near the Horn of Africa.
                StyledCase {"SwappedLatitudeAndLongitude",
                            kSemicolons,
                            {},
                            "14.2;50.1;300",
                            "14.2;50.1;300;;;;;;outside the S-JTSK area: latitude and longitude "
                            "swapped?",
                            false},
                StyledCase {"JustOutsideTheArea",
                            kSemicolons,
                            {},
                            "47.1;17;300",
                            "47.1;17;300;;;;;;outside the S-JTSK area: latitude and longitude "
                            "swapped?",
                            false},
                StyledCase {"AnyPointAllowed",
                            kSemicolons,
                            {'.', false, true},
                            "40;14;0",
                            "40;14;0;39.999635549;14.000393445;-47.684;2152833.317;930754.520;",
                            true},
                StyledCase {"InverseSwappedAxes",
                            kInverseSemicolons,
                            {},
                            "743197.584;1043423.475;254.916",
                            "743197.584;1043423.475;254.916;;;;outside the S-JTSK area: X and Y "
                            "swapped or in another axis form?",
                            false},
                StyledCase {"InverseAnyPointAllowed",
                            kInverseSemicolons,
                            {'.', false, true},
                            "1200000;1000000;0",
                            "1200000;1000000;0;48.330042198;11.273986381;48.668;",
                            true},
                // Beyond what the projection's inverse covers: said so, with
                // the kind of the arithmetic's failure.
                StyledCase {"InverseBeyondTheEllipsoid",
                            kInverseSemicolons,
                            {'.', false, true},
                            "1e6;1e6;-6.4e6",
                            "1e6;1e6;-6.4e6;;;;the point is outside what the projection covers "
                            "(Invalid floating point operation)",
                            false}),
        [](const testing::TestParamInfo<StyledCase> &row) { return row.param.name; });

TEST(LineConverter, KeepsEachLinesBreakAndCopiesBlankLines)
{
    // Latitude in column 0, longitude in column 1 and no height, hence the empty height result in
    // the converted text below.
    const batch::LineConverter converter({Direction::Forward,
                                          Delimiter::Comma,
                                          2,
                                          batch::AxisForm::Epsg5513,
                                          {0, 1, std::nullopt}});
    std::string out;
    batch::LineCounts counts;
    converter.ConvertLines("50,15\r\n\n  \nx,15\n50,15\r50,15\r\r50,15", out, counts);
    const std::string converted = "50,15,50.000752505,15.001167042,,1058147.373,703011.967,";
    // Mixed breaks come out as they went in. The last line had none and gets \n, so the output
    // ends with a whole line.
    EXPECT_EQ(out,
              converted + "\r\n\n  \nx,15,,,,,,latitude 'x' is not an angle\n" + converted + "\r" +
                      converted + "\r\r" + converted + "\n");
    EXPECT_EQ(counts.converted, 4U);
    EXPECT_EQ(counts.failed, 1U);
    EXPECT_EQ(counts.blank, 3U);
    // Indexes count from 0 and include the blank lines, so the fourth line is 3.
    EXPECT_EQ(counts.firstFailures, std::vector<std::uint64_t> {3});
}

// The chunks of an input are counted apart and added in order: the later
// chunk's failed lines come after all the earlier lines, the first five in
// all kept, as if the whole text had been counted at once.
TEST(LineCounts, PlaceALaterTextsFailuresAfterTheEarlierLines)
{
    const batch::LineConverter converter({Direction::Forward,
                                          Delimiter::Comma,
                                          2,
                                          batch::AxisForm::Epsg5513,
                                          {0, 1, std::nullopt}});
    const std::string earlier = "x,15\n50,15\n";
    const std::string later = "\n50,15\nx,15\nx,15\nx,15\nx,15\nx,15\nx,15\n";
    std::string out;
    batch::LineCounts whole, first, second;
    converter.ConvertLines(earlier + later, out, whole);
    converter.ConvertLines(earlier, out, first);
    converter.ConvertLines(later, out, second);
    // Before the sum the indexes count from the chunk's own beginning, its blank line included.
    EXPECT_EQ(second.firstFailures, (std::vector<std::uint64_t> {2, 3, 4, 5, 6}));
    // The later indexes move up by the earlier chunk's two lines: 2, 3, 4, 5 and 6 become 4, 5, 6,
    // 7 and 8. With 0 already held there is room for four, so 8 drops out. The earlier chunk has
    // to be on the left, as its lines are the ones counted in front.
    first += second;
    EXPECT_EQ(first.firstFailures, (std::vector<std::uint64_t> {0, 4, 5, 6, 7}));
    EXPECT_EQ(first.firstFailures, whole.firstFailures);
    // The total is not limited to the kept indexes: 1 and 6 failures make 7, and 2 and 8 lines
    // make 10.
    EXPECT_EQ(first.failed, 7U);
    EXPECT_EQ(first.Lines(), 10U);
}

TEST(LineConverter, StandsInForATooLongLine)
{
    std::string out;
    // The converter gets the limit and not the line, so there is no input to copy: the columns
    // before the reason are empty. No line break is added.
    batch::LineConverter({Direction::Forward, Delimiter::Semicolon, 3}).AppendTooLong(1000, out);
    EXPECT_EQ(out, ";;;;;;line longer than 1000 bytes: not read");
}

} // namespace
