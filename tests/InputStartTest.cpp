// How inputs start: header or not, and the delimiter of their columns.
#include "InputStart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using batch::Delimiter;
using batch::Direction;

struct StartCase
{
    const char *name;
    const char *text;
    Direction direction;
    Delimiter delimiter;
    const char *header; // "" when the input has none
    std::size_t headerStart, headerEnd;
    std::size_t columns;
    batch::CoordinateColumns coordinateColumns = {};
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

class InputStart : public testing::TestWithParam<StartCase>
{
};

TEST_P(InputStart, ShowsHeaderAndDelimiter)
{
    const StartCase &c = GetParam();
    const batch::InputStart start = batch::DetectInputStart(c.text, {c.direction});
    EXPECT_EQ(start.format.direction, c.direction);
    EXPECT_EQ(start.format.delimiter, c.delimiter);
    EXPECT_EQ(start.header, c.header);
    EXPECT_EQ(start.headerStart, c.headerStart);
    EXPECT_EQ(start.headerEnd, c.headerEnd);
    EXPECT_EQ(start.format.columnCount, c.columns);
    EXPECT_EQ(start.format.columns, c.coordinateColumns);
}

INSTANTIATE_TEST_SUITE_P(
        Inputs, InputStart,
        testing::Values(StartCase {"Tab", "50.5\t14.25\t300\n", Direction::Forward, Delimiter::Tab,
                                   "", 0, 0, 3},
                        StartCase {"Semicolon", "50.5;14.25\n", Direction::Forward,
                                   Delimiter::Semicolon, "", 0, 0, 2},
                        StartCase {"Comma", "50.5,14.25,300\n", Direction::Forward,
                                   Delimiter::Comma, "", 0, 0, 3},
                        StartCase {"CommaAndBlanks", "50.5, 14.25, 300\n", Direction::Forward,
                                   Delimiter::Comma, "", 0, 0, 3},
                        StartCase {"BlanksWithDecimalCommas", "50,5 14,25 300\n",
                                   Direction::Forward, Delimiter::Blanks, "", 0, 0, 3},
                        StartCase {"SemicolonWithDecimalCommas", "50,5;14,25;300\n",
                                   Direction::Forward, Delimiter::Semicolon, "", 0, 0, 3},
                        StartCase {"BlankDms", "50 5 0 N 14 25 0 E 300\n", Direction::Forward,
                                   Delimiter::Blanks, "", 0, 0, 3},
                        StartCase {"SemicolonHeader", "lat;lon;h\n50,5;14,25;300\n",
                                   Direction::Forward, Delimiter::Semicolon, "lat;lon;h", 0, 10, 3},
                        StartCase {"HeaderWithDigitsInNames",
                                   "wgs84 lat,wgs84 lon\r\n50.5,14.25\r\n", Direction::Forward,
                                   Delimiter::Comma, "wgs84 lat,wgs84 lon", 0, 21, 2},
                        StartCase {"HeaderAfterBlankLines", "\n \nB L H\n50 14 300\n",
                                   Direction::Forward, Delimiter::Blanks, "B L H", 3, 9, 3},
                        StartCase {"HemisphereLettersAsHeader", "N\tE\n50\t14\n",
                                   Direction::Forward, Delimiter::Tab, "N\tE", 0, 4, 2},
                        StartCase {"HeaderAlone", "lat;lon;h\n", Direction::Forward,
                                   Delimiter::Semicolon, "lat;lon;h", 0, 10, 3},
                        StartCase {"InverseHeader", "X\tY\tH\n1043423.475\t743197.584\t254.9\n",
                                   Direction::Inverse, Delimiter::Tab, "X\tY\tH", 0, 6, 3},
                        // A first line that fails but has a coordinate in its first
                        // two columns is data, and the delimiter is the one it most
                        // likely uses.
                        StartCase {"FailingFirstLine", "50;xx\n50;14\n", Direction::Forward,
                                   Delimiter::Semicolon, "", 0, 0, 2},
                        StartCase {"FailingFirstLineWithBlanks", "50 xx, 14\n", Direction::Forward,
                                   Delimiter::Comma, "", 0, 0, 2},
                        StartCase {"FailingHeaderlessDataAfterHeader", "lat lon\nabc def\n",
                                   Direction::Forward, Delimiter::Blanks, "lat lon", 0, 8, 2},
                        // Mistyped values are a failing data line, not a header.
                        StartCase {"LettersGluedToDecimals", "n50.1;e14.2\n", Direction::Forward,
                                   Delimiter::Semicolon, "", 0, 0, 2},
                        StartCase {"LettersGluedToWholeNumbers", "n50;e14\n", Direction::Forward,
                                   Delimiter::Semicolon, "", 0, 0, 2},
                        StartCase {"DecimalCommaInAWord", "x50,1 y14,2\n", Direction::Inverse,
                                   Delimiter::Comma, "", 0, 0, 3},
                        // CR alone ends the header as it ends any line.
                        StartCase {"CarriageReturnsAlone", "lat;lon\r50.5;14.25\r",
                                   Direction::Forward, Delimiter::Semicolon, "lat;lon", 0, 8, 2},
                        // The header's first column names a point number: the
                        // coordinates are the three after it.
                        StartCase {"PointNumberNamed",
                                   "cislo;lat;lon;h\n1001;50.5;14.25;300\n",
                                   Direction::Forward,
                                   Delimiter::Semicolon,
                                   "cislo;lat;lon;h",
                                   0,
                                   16,
                                   4,
                                   {1, 2, 3}},
                        StartCase {"PointNumberNamedInCzech",
                                   "\xC4\x8C\xC3\xADslo bodu\tY\tX\n1001\t743197.6\t1043423.5\n",
                                   Direction::Inverse,
                                   Delimiter::Tab,
                                   "\xC4\x8C\xC3\xADslo bodu\tY\tX",
                                   0,
                                   17,
                                   3,
                                   {1, 2, 3}},
                        StartCase {"Empty", "", Direction::Forward, Delimiter::Blanks, "", 0, 0, 2},
                        StartCase {"OnlyBlankLines", "\n  \n", Direction::Inverse,
                                   Delimiter::Blanks, "", 0, 0, 2}),
        [](const testing::TestParamInfo<StartCase> &row) { return row.param.name; });

// The columns the user names win over a point number the header names.
TEST(InputStartColumns, AreTheUsersWhenGiven)
{
    const batch::InputStart start = batch::DetectInputStart(
            "cislo;h;lat;lon\n1001;300;50.5;14.25\n",
            {Direction::Forward, batch::AxisForm::Epsg5513, batch::CoordinateColumns {2, 3, 1}});
    EXPECT_EQ(start.format.delimiter, Delimiter::Semicolon);
    EXPECT_EQ(start.format.columns, (batch::CoordinateColumns {2, 3, 1}));
    EXPECT_EQ(start.header, "cislo;h;lat;lon");
}

// Under which delimiter a line reads is not enough where it reads under
// two: the one that puts the point in the S-JTSK area is meant.
TEST(InputStartDelimiter, IsTheOneThatPutsThePointInTheArea)
{
    // At blanks this reads as latitude 50, longitude 5.
    const batch::InputStart start =
            batch::DetectInputStart("50 5 59.9 N;14\n", {Direction::Forward});
    EXPECT_EQ(start.format.delimiter, Delimiter::Semicolon);
}

// The input's own decimal separator, for results that follow it.
TEST(InputStartDecimalComma, IsSeenInTheFirstDataLine)
{
    EXPECT_TRUE(batch::DetectInputStart("lat;lon\n50,5;14,25\n", {}).format.decimalComma);
    EXPECT_FALSE(batch::DetectInputStart("lat;lon\n50.5;14.25\n", {}).format.decimalComma);
    EXPECT_FALSE(batch::DetectInputStart("50.5,14.25\n", {}).format.decimalComma);
}

} // namespace
