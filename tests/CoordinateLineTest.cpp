// The coordinates at the start of a line: every delimiter, the decimal comma
// where it is allowed, angles that span blanks, missing and extra columns,
// and a message for each column that does not read.
#include "CoordinateLine.h"

#include "FieldError.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using batch::Delimiter;
using batch::Direction;

// Radians in a degree. The reader returns angles in radians, while the rows state them in degrees.
constexpr double kDegree = std::numbers::pi / 180;

// One line that must read, with the layout it is read by and the values expected from it.
struct LineCase
{
    // Used in the test's name, so it must be unique in the suite and made of letters and digits.
    const char *name;
    const char *line;
    Delimiter delimiter;
    // Decides what the first two columns are: latitude and longitude for Forward, plane
    // coordinates for Inverse.
    Direction direction;
    // Forward: degrees, worked out by hand from the text; inverse: metres.
    double first, second, height_m;
    // The number of columns the reader reports for the whole line, including those that hold no
    // coordinate: "50.5;14.25;300;Prague;x" has 5.
    std::size_t columns;
    // Places counted from 0, in the order first, second, height. {3, 2, 1} on "x;300;14.25;50.5"
    // takes 50.5, then 14.25, then the height 300. A height of std::nullopt means that none is
    // read and 0 is returned, even if the line has a third number. Left empty, the first three
    // columns are taken and a height is required.
    batch::CoordinateColumns coordinateColumns = {};
    // How an inverse line writes its plane point. Whatever the form, the reader returns X first
    // and Y second, both in the sense of Epsg5513, so the expected values of a row don't follow
    // the order of its text.
    batch::AxisForm axes = batch::AxisForm::Epsg5513;
};

// Lets GoogleTest print a failing row by its name instead of its bytes. It is found through the
// argument's type and so must share the namespace of the struct.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CoordinateLine : public testing::TestWithParam<LineCase>
{
};

// One test serves both directions; only the unit of the first two values differs.
TEST_P(CoordinateLine, ReadsItsColumns)
{
    const LineCase &c = GetParam();
    // Filled by the call through the pointer. No row expects 0, so a count that was never set
    // fails the last check.
    std::size_t columns = 0;
    const batch::Coordinates read = batch::ReadCoordinates(
            c.line, {c.delimiter, c.direction, c.axes, c.coordinateColumns}, &columns);
    // Dividing by this turns radians back to degrees for a forward line and leaves the metres of
    // an inverse line as they are.
    const double scale = c.direction == Direction::Forward ? kDegree : 1;
    // For degrees the tolerance covers the rounding of the conversion to radians and back. For
    // metres it amounts to equality: neighbouring doubles near 1043423.475 are about 1e-10 apart,
    // so a value one step off fails.
    EXPECT_NEAR(read.first / scale, c.first, 1e-12);
    EXPECT_NEAR(read.second / scale, c.second, 1e-12);
    // The height is not scaled in either direction, so it must be the very double that the text
    // stands for.
    EXPECT_EQ(read.height_m, c.height_m);
    EXPECT_EQ(columns, c.columns);
}

// 50 degrees 5 minutes, about 50.0833. The 5.0 matters: 5 / 60 in integers would be 0 and drop the
// minutes.
constexpr double kN50d5m = 50 + 5.0 / 60;
// 14 degrees 25 minutes, about 14.4167. A row with a western longitude expects it negated.
constexpr double kE14d25m = 14 + 25.0 / 60;

// Rows without a height give {0, 1, std::nullopt}, since the default columns demand one. Among
// blanks an angle is put together before columns are counted: "50 5 0 N 14 25 0 E 300 Prague" is
// ten words but four columns, and with 1001 in front of the coordinates the latitude is column 1,
// not a range of words. The axis forms are undone by the reader: in EPSG:5514 the text
// -743197.584, then -1043423.475 gives X 1043423.475 and Y 743197.584, while the Czech list only
// swaps the two. A comma is a decimal comma where something else splits the columns, or inside
// double quotes where commas do.
INSTANTIATE_TEST_SUITE_P(
        Lines, CoordinateLine,
        testing::Values(LineCase {"Tab", "50.5\t14.25\t300", Delimiter::Tab, Direction::Forward,
                                  50.5, 14.25, 300, 3},
                        LineCase {"SemicolonDecimalComma", "50,5;14,25;300,5", Delimiter::Semicolon,
                                  Direction::Forward, 50.5, 14.25, 300.5, 3},
                        LineCase {"TabDecimalComma",
                                  "50,5\t14,25",
                                  Delimiter::Tab,
                                  Direction::Forward,
                                  50.5,
                                  14.25,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        LineCase {"BlanksDecimalComma", "50,5 14,25 300,5", Delimiter::Blanks,
                                  Direction::Forward, 50.5, 14.25, 300.5, 3},
                        LineCase {"Comma", "50.5,14.25,300", Delimiter::Comma, Direction::Forward,
                                  50.5, 14.25, 300, 3},
                        LineCase {"CommaWithBlanks", " 50.5 , 14.25,  300 ", Delimiter::Comma,
                                  Direction::Forward, 50.5, 14.25, 300, 3},
                        LineCase {"QuotedColumns", "\"50.5\",\"14.25\",\"300\"", Delimiter::Comma,
                                  Direction::Forward, 50.5, 14.25, 300, 3},
                        LineCase {"RunsOfBlanks", "  50.5 \t  14.25 300  ", Delimiter::Blanks,
                                  Direction::Forward, 50.5, 14.25, 300, 3},
                        LineCase {"DmsSpanningBlanks", "50 5 0 N 14 25 0 E 300", Delimiter::Blanks,
                                  Direction::Forward, kN50d5m, kE14d25m, 300, 3},
                        LineCase {"MarkedDmsAmongBlanks", "50°5'0\"N 14°25'0\"E 300",
                                  Delimiter::Blanks, Direction::Forward, kN50d5m, kE14d25m, 300, 3},
                        LineCase {"WindowsFormAmongBlanks", "N50°5'0'' W14°25'0'' -2",
                                  Delimiter::Blanks, Direction::Forward, kN50d5m, -kE14d25m, -2, 3},
                        LineCase {"LetterAfterBlank",
                                  "50.5 S 14.25 E",
                                  Delimiter::Blanks,
                                  Direction::Forward,
                                  -50.5,
                                  14.25,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        LineCase {"LetterBeforeBlank",
                                  "N 50 5 E 14 25",
                                  Delimiter::Blanks,
                                  Direction::Forward,
                                  kN50d5m,
                                  kE14d25m,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        // The second angle is sought in the shape of the first:
                        // "E 14 25" and a height, not "E 14 25 30".
                        LineCase {"LetterBeforeBlankWithHeight", "N 50 5 E 14 25 30",
                                  Delimiter::Blanks, Direction::Forward, kN50d5m, kE14d25m, 30, 3},
                        LineCase {"DmsColumnWithBlanks", "50 5 0 N;14 25 0 E;300",
                                  Delimiter::Semicolon, Direction::Forward, kN50d5m, kE14d25m, 300,
                                  3},
                        LineCase {"ExtraColumns", "50.5;14.25;300;Prague;x", Delimiter::Semicolon,
                                  Direction::Forward, 50.5, 14.25, 300, 5},
                        LineCase {"ExtraWords", "50 5 0 N 14 25 0 E 300 Prague", Delimiter::Blanks,
                                  Direction::Forward, kN50d5m, kE14d25m, 300, 4},
                        LineCase {"InverseSemicolon", "1043423.475;743197.584;254.916",
                                  Delimiter::Semicolon, Direction::Inverse, 1043423.475, 743197.584,
                                  254.916, 3},
                        LineCase {"InverseBlanksDecimalComma",
                                  "1043423,475  743197,584",
                                  Delimiter::Blanks,
                                  Direction::Inverse,
                                  1043423.475,
                                  743197.584,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        LineCase {"InverseComma", "1043423.475,743197.584,2.5e2", Delimiter::Comma,
                                  Direction::Inverse, 1043423.475, 743197.584, 250, 3},
                        // East of the cone's pole's meridian Y is negative (Finland).
                        LineCase {"InverseNegativeY",
                                  "60000\t-20000",
                                  Delimiter::Tab,
                                  Direction::Inverse,
                                  60000,
                                  -20000,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        // The cone's pole itself reads; the projection then fails.
                        LineCase {"InverseConePole",
                                  "0;0",
                                  Delimiter::Semicolon,
                                  Direction::Inverse,
                                  0,
                                  0,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        // Double quotes: a decimal comma where commas split the
                        // columns, a name holding the delimiter, a seconds mark
                        // doubled as a quoted column holds it.
                        LineCase {"QuotedDecimalCommas",
                                  "\"49,9\",\"15,2\"",
                                  Delimiter::Comma,
                                  Direction::Forward,
                                  49.9,
                                  15.2,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        LineCase {"QuotedNameWithTheDelimiter",
                                  "\"Praha, Hrad\",50.5,14.25,300",
                                  Delimiter::Comma,
                                  Direction::Forward,
                                  50.5,
                                  14.25,
                                  300,
                                  4,
                                  {1, 2, 3}},
                        LineCase {"QuotedNameBetweenBlanks",
                                  "\"Praha Hrad\" 50.5 14.25",
                                  Delimiter::Blanks,
                                  Direction::Forward,
                                  50.5,
                                  14.25,
                                  0,
                                  3,
                                  {1, 2, std::nullopt}},
                        LineCase {"QuotedSecondsMark",
                                  "\"50°5'0\"\"N\",\"14°25'0\"\"E\"",
                                  Delimiter::Comma,
                                  Direction::Forward,
                                  kN50d5m,
                                  kE14d25m,
                                  0,
                                  2,
                                  {0, 1, std::nullopt}},
                        LineCase {"AcuteAccentsAsMarks", "50°5´0´´N;14°25´0´´E;300",
                                  Delimiter::Semicolon, Direction::Forward, kN50d5m, kE14d25m, 300,
                                  3},
                        // Angles that span blanks count as one column each.
                        LineCase {"BlankDmsWithANameAfter", "50 5 0 N 14 25 0 E 300 Praha",
                                  Delimiter::Blanks, Direction::Forward, kN50d5m, kE14d25m, 300, 4},
                        LineCase {"PointNumberFirst",
                                  "1001;50.5;14.25;300",
                                  Delimiter::Semicolon,
                                  Direction::Forward,
                                  50.5,
                                  14.25,
                                  300,
                                  4,
                                  {1, 2, 3}},
                        LineCase {"PointNumberBeforeBlankDms",
                                  "1001 50 5 0 N 14 25 0 E 300",
                                  Delimiter::Blanks,
                                  Direction::Forward,
                                  kN50d5m,
                                  kE14d25m,
                                  300,
                                  4,
                                  {1, 2, 3}},
                        LineCase {"ColumnsInAnyOrder",
                                  "x;300;14.25;50.5",
                                  Delimiter::Semicolon,
                                  Direction::Forward,
                                  50.5,
                                  14.25,
                                  300,
                                  4,
                                  {3, 2, 1}},
                        LineCase {"NoHeightColumn",
                                  "50.5;14.25;300",
                                  Delimiter::Semicolon,
                                  Direction::Forward,
                                  50.5,
                                  14.25,
                                  0,
                                  3,
                                  {0, 1, std::nullopt}},
                        // EPSG:5514 gives -Y, then -X.
                        LineCase {"InverseEpsg5514",
                                  "-743197.584;-1043423.475;254.9",
                                  Delimiter::Semicolon,
                                  Direction::Inverse,
                                  1043423.475,
                                  743197.584,
                                  254.9,
                                  3,
                                  {},
                                  batch::AxisForm::Epsg5514},
                        // Czech lists give Y, then X.
                        LineCase {"InverseCzechListWithPointNumber",
                                  "1001 743197.584 1043423.475 254.9",
                                  Delimiter::Blanks,
                                  Direction::Inverse,
                                  1043423.475,
                                  743197.584,
                                  254.9,
                                  4,
                                  {1, 2, 3},
                                  batch::AxisForm::CzechList}),
        [](const testing::TestParamInfo<LineCase> &row) { return row.param.name; });

// One line that must be refused, with the exact message. It has no field for the columns, so each
// row is read with the default ones, which include a height.
struct FailingLine
{
    // Part of the test's name, under the same limits as in LineCase.
    const char *name;
    const char *line;
    Delimiter delimiter;
    Direction direction;
    // Messages quote the text as it stands in the line, so that a user can find it there; a change
    // of wording in the reader has to be made here as well.
    const char *message;
    // Changes the wording too: the message names the values and their order as this form writes
    // them, such as easting and northing for Epsg5514.
    batch::AxisForm axes = batch::AxisForm::Epsg5513;
};

// Needed besides the overload for LineCase, as each row type is printed through its own.
void PrintTo(const FailingLine &c, std::ostream *os)
{
    *os << c.name;
}

// A suite of its own, because a fixture class takes one type of row.
class CoordinateLineFailure : public testing::TestWithParam<FailingLine>
{
};

// Passes only if the line is refused with a FieldError; an exception of another type isn't caught
// here and makes GoogleTest fail the row.
TEST_P(CoordinateLineFailure, NamesTheColumn)
{
    const FailingLine &c = GetParam();
    try {
        // The result is dropped and the column count isn't asked for, since only the exception
        // matters.
        batch::ReadCoordinates(c.line, {c.delimiter, c.direction, c.axes});
        // Reached when the line was accepted. FAIL leaves the test by returning, so the handler
        // below doesn't see it.
        FAIL() << "the line read";
    } catch (const batch::FieldError &error) {
        // Compares characters; a plain equality of the two pointers would compare addresses.
        EXPECT_STREQ(error.what(), c.message);
    }
}

// Many rows have no height and still get another message, which fixes the order of the checks: the
// first two values are read, held to their range and to the projection, and only then is the
// height missed. "50\t200" is therefore refused for its longitude, and only "50.5;14.25", with
// both angles good, for the height. An empty height is an error of its own and doesn't count as 0.
// Among blanks the two angles must have one shape: "50 5 N" followed by "14 25 10 E" is refused,
// because a part left out would otherwise move the later numbers into the wrong places.
INSTANTIATE_TEST_SUITE_P(
        Failures, CoordinateLineFailure,
        testing::Values(
                FailingLine {"OneColumn", "50.5", Delimiter::Semicolon, Direction::Forward,
                             "a line needs a latitude and a longitude"},
                FailingLine {"EmptyLatitude", ";14", Delimiter::Semicolon, Direction::Forward,
                             "a line needs a latitude and a longitude"},
                FailingLine {"WordForLatitude", "abc;14", Delimiter::Semicolon, Direction::Forward,
                             "latitude 'abc' is not an angle"},
                FailingLine {"LongitudeBeyondRange", "50\t200", Delimiter::Tab, Direction::Forward,
                             "longitude '200' is beyond 180 degrees"},
                FailingLine {"WordForHeight", "50;14;abc", Delimiter::Semicolon, Direction::Forward,
                             "height 'abc' is not a number"},
                FailingLine {"HeightBeyondDoubles", "50;14;1e400", Delimiter::Semicolon,
                             Direction::Forward, "height '1e400' is out of range"},
                FailingLine {"InverseOneColumn", "1043423.475", Delimiter::Blanks,
                             Direction::Inverse, "a line needs X and Y"},
                FailingLine {"InverseWordForX", "x;5", Delimiter::Semicolon, Direction::Inverse,
                             "X 'x' is not a number"},
                FailingLine {"InverseWordForY", "5;y", Delimiter::Semicolon, Direction::Inverse,
                             "Y 'y' is not a number"},
                FailingLine {"InverseNegatedAxes", "-743197.584;-1043423.475", Delimiter::Semicolon,
                             Direction::Inverse,
                             "X '-743197.584' and Y '-1043423.475' are outside the projection "
                             "(X is a positive southing)"},
                FailingLine {"InverseBeyondTheFold", "1000;40000", Delimiter::Semicolon,
                             Direction::Inverse,
                             "X '1000' and Y '40000' are outside the projection (X is a positive "
                             "southing)"},
                FailingLine {"InverseEpsg5514Positive", "743197.584;1043423.475",
                             Delimiter::Semicolon, Direction::Inverse,
                             "easting '743197.584' and northing '1043423.475' are outside the "
                             "projection (in EPSG:5514 both are negative, easting first)",
                             batch::AxisForm::Epsg5514},
                FailingLine {"InverseCzechListNegative", "-743197.584 -1043423.475",
                             Delimiter::Blanks, Direction::Inverse,
                             "Y '-743197.584' and X '-1043423.475' are outside the projection (in "
                             "the Czech list order both are positive, Y first)",
                             batch::AxisForm::CzechList},
                // Degrees, minutes and seconds between blanks, shaped as such
                // by their hemisphere letters, read as that or fail: never as
                // decimal degrees taken from their parts.
                FailingLine {"BlankDmsSecondsOverSixty", "50 5 61 N 14 25 0 E 300",
                             Delimiter::Blanks, Direction::Forward,
                             "latitude '50 5 61 N' has minutes or seconds of 60 or more"},
                FailingLine {"BlankDmsSixtyMinutes", "50 60 0 N 14 25 0 E", Delimiter::Blanks,
                             Direction::Forward,
                             "latitude '50 60 0 N' has minutes or seconds of 60 or more"},
                FailingLine {"BlankDmsLatitudeLetterOnLongitude", "50 5 0 N 14 25 0 N 300",
                             Delimiter::Blanks, Direction::Forward,
                             "longitude '14 25 0 N' needs E or W"},
                FailingLine {"BlankDmsNegativeMinutes", "50 -5 0 N 14 25 0 E", Delimiter::Blanks,
                             Direction::Forward, "latitude '50 -5 0 N' is not an angle"},
                FailingLine {"BlankDmsDecimalMinutes", "50 5.5 0 N 14 25 0 E", Delimiter::Blanks,
                             Direction::Forward, "latitude '50 5.5 0 N' is not an angle"},
                FailingLine {"BlankDmsLetterMissing", "50 5 0 14 25 0 E", Delimiter::Blanks,
                             Direction::Forward, "latitude '50 5 0 14 25 0 E' is not an angle"},
                FailingLine {"BlankDmsLettersFirst", "N 50 -5 0 E 14 25 0", Delimiter::Blanks,
                             Direction::Forward, "longitude '-5 0 E' is not an angle"},
                // Where an angle spans blanks, a part or a letter missing from
                // either fails the line rather than shifting the rest.
                FailingLine {"BlankDmsLongitudeLetterMissing", "50 5 0 N 14 25 0 300",
                             Delimiter::Blanks, Direction::Forward,
                             "latitude '50 5 0 N' and longitude '14' are not written alike: is a "
                             "part or a hemisphere letter missing?"},
                FailingLine {"BlankDmsSecondsMissing", "50 5 N 14 25 10 E 300", Delimiter::Blanks,
                             Direction::Forward,
                             "latitude '50 5 N' and longitude '14 25 10 E' are not written alike: "
                             "is a part or a hemisphere letter missing?"},
                FailingLine {"EmptyHeight", "50.5;14.25;", Delimiter::Semicolon, Direction::Forward,
                             "the height is empty (write 0 for a height of 0)"},
                FailingLine {"HeightColumnMissing", "50.5;14.25", Delimiter::Semicolon,
                             Direction::Forward, "a line needs a height"}),
        [](const testing::TestParamInfo<FailingLine> &row) { return row.param.name; });

// Every line has the layout's columns, and a layout no header names fails
// every line, saying how to name them.
TEST(CoordinateLineLayout, HoldsEveryLineToItsColumns)
{
    // The 3 is the number of columns that each line must have. The source of that number isn't
    // given here, and the messages below show that it then counts as the header.
    batch::LineLayout layout {
            Delimiter::Semicolon, Direction::Forward, batch::AxisForm::Epsg5513, {0, 1, 2}, 3};
    // Gives the message of a refused line, or "read" for an accepted one, so that both outcomes
    // can be compared as text. The layout is captured by reference: the changes made to it further
    // down take effect in later calls.
    const auto message = [&](std::string_view line) {
        try {
            batch::ReadCoordinates(line, layout);
        } catch (const batch::FieldError &error) {
            // A string is returned rather than the pointer from what(), which would not outlive
            // the exception.
            return std::string(error.what());
        }
        return std::string("read");
    };
    // The accepted line comes first, to show that the layout itself is usable and the refusals
    // below are due to the lines.
    EXPECT_EQ(message("50.5;14.25;300"), "read");
    // Too few columns are reported as a wrong count, not as a missing height, although the height
    // is the column that isn't there.
    EXPECT_EQ(message("50.5;14.25"), "the line has 2 columns where the header has 3");
    // The count is checked before the values. Column 1 holds 300, which is no longitude, yet the
    // message speaks of four columns: with a column too many, the places of the others can't be
    // relied on.
    EXPECT_EQ(message("50.5;300;14.25;7"), "the line has 4 columns where the header has 3");
    // Changes only where the message says the number comes from; the limit of 3 stays.
    layout.countSource = batch::CountSource::FirstLine;
    EXPECT_EQ(message("50.5;14.25"), "the line has 2 columns where the first line has 3");
    // Replaces the whole layout: commas, four columns counted on a first line, and the last flag
    // set for columns that nothing names.
    layout = {Delimiter::Comma,
              Direction::Forward,
              batch::AxisForm::Epsg5513,
              {},
              4,
              batch::CountSource::FirstLine,
              true};
    // The line does have the expected four columns and is refused all the same. Split at its
    // commas, 49,15 and 14,25 become 49, 15, 14 and 25, and the first three would pass for a
    // latitude, a longitude and a height. Refusing the line keeps such a wrong point from being
    // returned.
    EXPECT_EQ(message("49,15,14,25"),
              "the line has 4 columns and no header names them: name them in a first line (lat "
              "lon h and names for the others) or give --columns (a decimal comma needs double "
              "quotes where commas split the columns)");
}

// The columns are views, so what they show is a stretch of the line itself: blanks can be cut off
// at the ends, but nothing inside can be rewritten.
TEST(SplitColumns, TrimsAndKeepsEmptyColumns)
{
    // Two delimiters in a row enclose an empty column. It has to be kept, or "h" would move from
    // place 3 to place 2.
    EXPECT_EQ(batch::SplitColumns(" lat ; lon;;h ", Delimiter::Semicolon),
              (std::vector<std::string_view> {"lat", "lon", "", "h"}));
    // Between blanks the rule is the opposite: a run of them is one delimiter, and those at the
    // start and the end of the line make no column.
    EXPECT_EQ(batch::SplitColumns("  B   L H ", Delimiter::Blanks),
              (std::vector<std::string_view> {"B", "L", "H"}));
    // Quotes that enclose a column are removed and protect the comma inside. A doubled quote stays
    // doubled, as a view can't leave one out, so whoever reads the column has to deal with it. A
    // quote that is never closed is kept as an ordinary character.
    EXPECT_EQ(batch::SplitColumns("\"a, b\",\"c\"\"d\", \"e\" ,\"f", Delimiter::Comma),
              (std::vector<std::string_view> {"a, b", "c\"\"d", "e", "\"f"}));
}

// Words are looked through eight bytes at a time: a blank or a tab in each
// place of eight bytes, words longer than eight, and bytes that differ from
// a blank by one bit or lie next to it.
TEST(SplitColumns, FindsEveryBlankInLongWords)
{
    // The first blank stands at offset 1 to 20, which takes it through each of the eight places
    // and across two block borders. The second one follows seven bytes later and so falls on a
    // different place in the same pass.
    for (std::size_t length = 1; length <= 20; ++length) {
        // Both characters split columns under Delimiter::Blanks, so each is tried at every length.
        for (const char blank : {' ', '\t'}) {
            const std::string word(length, 'x');
            // The column in the middle is made of near misses only. If one of them were taken for
            // a blank or a tab, the line would split into more than three columns. The line is
            // held in a variable because the returned views point into it and are still used in
            // the comparison.
            const std::string line = word + blank + "\x21\x1F\x08\xA0\x60\x01" + blank + word;
            // The length is added to a failure's message, as it tells at which offset the search
            // went wrong.
            EXPECT_EQ(batch::SplitColumns(line, Delimiter::Blanks),
                      (std::vector<std::string_view> {word, "\x21\x1F\x08\xA0\x60\x01", word}))
                    << "words of " << length << " bytes";
        }
    }
}

} // namespace
