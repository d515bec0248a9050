// Output lines: the worked examples of the datum transformation and the
// projection through each delimiter, the inverse back to their WGS-84
// points, the error column for each kind of failure, headers, line breaks
// and blank lines.
#include "LineConverter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using batch::Delimiter;
using batch::Direction;
using batch::InputFormat;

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
    Delimiter delimiter;
    const char *output;
};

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
    EXPECT_EQ(Converted({Direction::Forward, c.delimiter, 3}, c.line, &converted), c.output);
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
                             "50,15,,50.000752505,15.001167042,-44.795,1058147.373,703011.967,"}),
        [](const testing::TestParamInfo<ForwardCase> &row) { return row.param.name; });

std::vector<double> NumbersAfter(const std::string &line, char delimiter, std::size_t skip)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    for (std::size_t column = 0; start <= line.size(); ++column) {
        std::size_t end = line.find(delimiter, start);
        if (end == std::string::npos)
            end = line.size();
        if (column >= skip && end > start) {
            double value = 0;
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
    ASSERT_EQ(out.back(), ';') << out; // an empty error column
    const std::vector<double> results = NumbersAfter(out, ';', 3);
    ASSERT_EQ(results.size(), 3U) << out;
    EXPECT_NEAR(results[0], c.lat_deg, 1e-8);
    EXPECT_NEAR(results[1], c.lon_deg, 1e-8);
    EXPECT_NEAR(results[2], c.h_m, 0.001);
}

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
                FailureCase {"OutOfRange", Direction::Forward, "91;14",
                             "91;14;;;;;;;latitude '91' is beyond 90 degrees"},
                FailureCase {"MinutesOutOfRange", Direction::Forward, "50 75 0 N;14",
                             "50 75 0 N;14;;;;;;;latitude '50 75 0 N' has minutes or seconds of 60 "
                             "or more"},
                FailureCase {"MissingColumn", Direction::Forward, "50",
                             "50;;;;;;;;a line needs a latitude and a longitude"},
                FailureCase {"InverseNotANumber", Direction::Inverse, "1043423.475;west",
                             "1043423.475;west;;;;;Y 'west' is not a number"},
                FailureCase {"InverseOutOfRange", Direction::Inverse, "-1;5",
                             "-1;5;;;;;X '-1' and Y '5' are outside the projection (X is a "
                             "positive southing)"},
                FailureCase {"FloatingPointFailure", Direction::Inverse, "0;0;0",
                             "0;0;0;;;;the point is outside what the projection covers (Floating point "
                             "division by zero)"}),
        [](const testing::TestParamInfo<FailureCase> &row) { return row.param.name; });

struct HeaderCase
{
    const char *name;
    Direction direction;
    Delimiter delimiter;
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
    batch::LineConverter({c.direction, c.delimiter, c.columns}).AppendHeader(c.inputHeader, out);
    EXPECT_EQ(out, c.output);
}

INSTANTIATE_TEST_SUITE_P(
        Headers, OutputHeader,
        testing::Values(
                HeaderCase {"KeptAndExtended", Direction::Forward, Delimiter::Semicolon, 3,
                            "lat;lon;h",
                            "lat;lon;h;bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;y_west_m;error"},
                HeaderCase {"MadeForTwoColumns", Direction::Forward, Delimiter::Blanks, 2, "",
                            "wgs84_lat wgs84_lon bessel_lat_deg bessel_lon_deg bessel_h_m x_south_m "
                            "y_west_m error"},
                HeaderCase {"MadeForExtraColumns", Direction::Inverse, Delimiter::Tab, 4, "",
                            "x_south_m\ty_west_m\tbessel_h_m\tcolumn4\twgs84_lat_deg\twgs84_lon_deg\twgs84_h_"
                            "m\terror"}),
        [](const testing::TestParamInfo<HeaderCase> &row) { return row.param.name; });

TEST(LineConverter, KeepsEachLinesBreakAndCopiesBlankLines)
{
    const batch::LineConverter converter({Direction::Forward, Delimiter::Comma, 2});
    std::string out;
    batch::LineCounts counts;
    converter.ConvertLines("50,15\r\n\n  \nx,15\n50,15", out, counts);
    const std::string converted = "50,15,50.000752505,15.001167042,-44.795,1058147.373,703011.967,";
    EXPECT_EQ(out,
              converted + "\r\n\n  \nx,15,,,,,,latitude 'x' is not an angle\n" + converted + "\n");
    EXPECT_EQ(counts.converted, 2U);
    EXPECT_EQ(counts.failed, 1U);
    EXPECT_EQ(counts.blank, 2U);
}

TEST(LineConverter, StandsInForATooLongLine)
{
    std::string out;
    batch::LineConverter({Direction::Forward, Delimiter::Semicolon, 3}).AppendTooLong(1000, out);
    EXPECT_EQ(out, ";;;;;;;;line longer than 1000 bytes: not read");
}

} // namespace
