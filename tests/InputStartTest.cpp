// How inputs start: header or not, and the delimiter of their columns.
#include "InputStart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using batch::Delimiter;
using batch::Direction;

// One row of the table below: an input's text with the direction asked for, and what detection
// must report for it. A header is expected as its text and its place in the input, so a row also
// fixes where the data begins.
struct StartCase
{
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores and refuses a name given twice.
    const char *name;
    // The whole input, passed as a C string, so it ends at the first zero byte. Text with zero
    // bytes in it, such as UTF-16, needs a std::string_view with a length and is tested further
    // down.
    const char *text;
    // Serves twice: it goes into the request, and the detected format must carry it back
    // unchanged.
    Direction direction;
    Delimiter delimiter;
    const char *header; // "" when the input has none
    // Byte offsets of the header line, the end lying after its line end. "lat;lon;h\n" is 9
    // characters and a line feed, so 0 to 10; the CR LF row has 19 characters and ends at 21.
    // Blank lines before a header move the start: "\n \n" puts it at 3. Accented letters in UTF-8
    // count two bytes each. Both are 0 without a header.
    std::size_t headerStart, headerEnd;
    // All columns of the line, not just the coordinates: "50.5;14.25;300;" has 4, the last one
    // empty. An angle written with blanks stays one column, so "50 5 0 N 14 25 0 E 300" has 3.
    // Input with no lines to count is expected to give 2.
    std::size_t columns;
    // Positions counted from 0, in the order latitude, longitude, height, or X, Y, height for the
    // inverse direction. A header "h;lon;lat" therefore gives {2, 1, 0}. The default is for rows
    // where no column can be told to be a coordinate.
    batch::CoordinateColumns coordinateColumns = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty, as TestWithParam already supplies GetParam(). It shares its name with the result type of
// the detection, which is why the tests spell that one batch::InputStart.
class InputStart : public testing::TestWithParam<StartCase>
{
};

// Runs once for each row. The checks are EXPECT and not ASSERT, so a row that fails reports every
// field that differs, not just the first.
TEST_P(InputStart, ShowsHeaderAndDelimiter)
{
    // A reference is enough: GoogleTest keeps the parameter alive while the test runs.
    const StartCase &c = GetParam();
    // The braces build a request from the direction alone; axes, columns, method and heights keep
    // their defaults, so the text itself has to settle the layout.
    const batch::InputStart start = batch::DetectInputStart(c.text, {c.direction});
    EXPECT_EQ(start.format.direction, c.direction);
    EXPECT_EQ(start.format.delimiter, c.delimiter);
    // Compares the text without its line end. Rows without a header expect "" here.
    EXPECT_EQ(start.header, c.header);
    EXPECT_EQ(start.headerStart, c.headerStart);
    EXPECT_EQ(start.headerEnd, c.headerEnd);
    EXPECT_EQ(start.format.columnCount, c.columns);
    EXPECT_EQ(start.format.columns, c.coordinateColumns);
}

// The positions taken when nothing names the columns, here for a line of two: first and second are
// the point, and there is no height.
constexpr batch::CoordinateColumns kPoint = {0, 1, std::nullopt};
// The same for a line of three columns, the third being the height.
constexpr batch::CoordinateColumns kPointAndHeight = {0, 1, 2};

// The rows go from plain delimiters through headers to first lines that do not read. Commas show
// the choice best: "50.5, 14.25, 300" is split at commas and the blanks after them are ignored,
// while in "50,5 14,25 300" they are decimal commas and the blanks split. Digits alone do not make
// a line data: "wgs84 lat,wgs84 lon" is a header, yet "n50;e14" is data. The lambda at the end
// names each test after its row.
INSTANTIATE_TEST_SUITE_P(
        Inputs, InputStart,
        testing::Values(
                StartCase {"Tab", "50.5\t14.25\t300\n", Direction::Forward, Delimiter::Tab, "", 0,
                           0, 3, kPointAndHeight},
                StartCase {"Semicolon", "50.5;14.25\n", Direction::Forward, Delimiter::Semicolon,
                           "", 0, 0, 2, kPoint},
                StartCase {"Comma", "50.5,14.25,300\n", Direction::Forward, Delimiter::Comma, "", 0,
                           0, 3, kPointAndHeight},
                StartCase {"CommaAndBlanks", "50.5, 14.25, 300\n", Direction::Forward,
                           Delimiter::Comma, "", 0, 0, 3, kPointAndHeight},
                StartCase {"BlanksWithDecimalCommas", "50,5 14,25 300\n", Direction::Forward,
                           Delimiter::Blanks, "", 0, 0, 3, kPointAndHeight},
                StartCase {"SemicolonWithDecimalCommas", "50,5;14,25;300\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 3, kPointAndHeight},
                StartCase {"BlankDms", "50 5 0 N 14 25 0 E 300\n", Direction::Forward,
                           Delimiter::Blanks, "", 0, 0, 3, kPointAndHeight},
                // Empty columns at the end of a line do not make its shape.
                StartCase {"TrailingDelimiter", "50.5;14.25;300;\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 4, kPointAndHeight},
                StartCase {"SemicolonHeader", "lat;lon;h\n50,5;14,25;300\n", Direction::Forward,
                           Delimiter::Semicolon, "lat;lon;h", 0, 10, 3, kPointAndHeight},
                StartCase {"HeaderWithDigitsInNames", "wgs84 lat,wgs84 lon\r\n50.5,14.25\r\n",
                           Direction::Forward, Delimiter::Comma, "wgs84 lat,wgs84 lon", 0, 21, 2,
                           kPoint},
                StartCase {"HeaderAfterBlankLines", "\n \nB L h\n50 14 300\n", Direction::Forward,
                           Delimiter::Blanks, "B L h", 3, 9, 3, kPointAndHeight},
                StartCase {"HeaderAlone", "lat;lon;h\n", Direction::Forward, Delimiter::Semicolon,
                           "lat;lon;h", 0, 10, 3, kPointAndHeight},
                StartCase {"InverseHeader", "X\tY\th\n1043423.475\t743197.584\t254.9\n",
                           Direction::Inverse, Delimiter::Tab, "X\tY\th", 0, 6, 3, kPointAndHeight},
                // Every tab ends a column: a run of them is not one gap.
                StartCase {"EmptyColumnBetweenTabs",
                           "50.08\t14.41\t\t1001\n",
                           Direction::Forward,
                           Delimiter::Tab,
                           "",
                           0,
                           0,
                           4,
                           {}},
                // The header's names say which column is which, wherever they
                // stand; one it does not know is passed through.
                StartCase {"NamesInAnyOrder",
                           "h;lon;lat\n300;14.25;50.5\n",
                           Direction::Forward,
                           Delimiter::Semicolon,
                           "h;lon;lat",
                           0,
                           10,
                           3,
                           {2, 1, 0}},
                StartCase {"ThirdColumnNotAHeight", "lat;lon;cislo\n50.08;14.42;1001\n",
                           Direction::Forward, Delimiter::Semicolon, "lat;lon;cislo", 0, 14, 3,
                           kPoint},
                StartCase {"DateBeforeTheHeight",
                           "lat lon date h\n50.1 14.2 2024-05-01 300\n",
                           Direction::Forward,
                           Delimiter::Blanks,
                           "lat lon date h",
                           0,
                           15,
                           4,
                           {0, 1, 3}},
                StartCase {"PointNumberNamedInCapitals",
                           "\xC4\x8C\xC3\x8DSLO;\xC5\xA0\xC3\x8D\xC5\x98KA;D\xC3\x89LKA;"
                           "ELIPSOIDICK\xC3\x81 V\xC3\x9D\xC5\xA0KA"
                           "\n1001;50.5;14.25;300\n",
                           Direction::Forward,
                           Delimiter::Semicolon,
                           "\xC4\x8C\xC3\x8DSLO;\xC5\xA0\xC3\x8D\xC5\x98KA;D\xC3\x89LKA;"
                           "ELIPSOIDICK\xC3\x81 V\xC3\x9D\xC5\xA0KA",
                           0,
                           46,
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
                           {2, 1, std::nullopt}},
                // The program's own output read again: its input columns, not
                // its results.
                StartCase {"OwnOutput",
                           "wgs84_lat wgs84_lon bessel_lat_deg bessel_lon_deg bessel_h_m x_south_m "
                           "y_west_m error\n",
                           Direction::Forward, Delimiter::Blanks,
                           "wgs84_lat wgs84_lon bessel_lat_deg bessel_lon_deg bessel_h_m x_south_m "
                           "y_west_m error",
                           0, 86, 8, kPoint},
                // A first line that could be a coordinate anywhere is data, and
                // fails if it does not read; the delimiter is the one it most
                // likely uses.
                StartCase {"FailingFirstLine", "50;xx\n50;14\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 2, kPoint},
                StartCase {"FailingFirstLineWithBlanks", "50 xx, 14\n", Direction::Forward,
                           Delimiter::Comma, "", 0, 0, 2, kPoint},
                StartCase {"ColonsInAngles", "50:05:00;14:25:00\n50.1;14.2\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 2, kPoint},
                StartCase {"UnitLettersInAngles", "50d05m00s N;14d25m00s E\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 2, kPoint},
                StartCase {"UnitsAfterMetres", "1043423m;743197m\n", Direction::Inverse,
                           Delimiter::Semicolon, "", 0, 0, 2, kPoint},
                StartCase {"LettersGluedToDecimals", "n50.1;e14.2\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 2, kPoint},
                StartCase {"LettersGluedToWholeNumbers", "n50;e14\n", Direction::Forward,
                           Delimiter::Semicolon, "", 0, 0, 2, kPoint},
                StartCase {"FailingHeaderlessDataAfterHeader", "lat lon\nabc def\n",
                           Direction::Forward, Delimiter::Blanks, "lat lon", 0, 8, 2, kPoint},
                // CR alone ends the header as it ends any line.
                StartCase {"CarriageReturnsAlone", "lat;lon\r50.5;14.25\r", Direction::Forward,
                           Delimiter::Semicolon, "lat;lon", 0, 8, 2, kPoint},
                StartCase {"Empty", "", Direction::Forward, Delimiter::Blanks, "", 0, 0, 2, kPoint},
                StartCase {"OnlyBlankLines", "\n  \n", Direction::Inverse, Delimiter::Blanks, "", 0,
                           0, 2, kPoint}),
        [](const testing::TestParamInfo<StartCase> &row) { return row.param.name; });

// A line of more columns than a point and a height, with no header to name
// them, admits more than one reading: none is taken.
TEST(InputStartShape, OfMoreThanThreeColumnsNamesNone)
{
    // Each text has at least two readings. "49 12 16 30" could be four columns or two angles in
    // degrees and minutes; "49,15,14,25" could be four whole numbers or two with decimal commas;
    // "1001;50.1;14.2;300" starts with what may be a point number.
    for (const char *text :
         {"50 20 30 14 25 40\n", "49 12 16 30\n", "49,15,14,25\n", "1001;50.1;14.2;300\n"}) {
        // No exception is expected here: the ambiguity is reported through a flag in the format,
        // unlike the layout errors of the next test.
        const batch::InputStart start = batch::DetectInputStart(text, {});
        EXPECT_TRUE(start.format.unnamedColumns) << text;
        // The line must still count as data, so it may not be taken for a header either.
        EXPECT_TRUE(start.header.empty()) << text;
    }
    // The other side of the limit: three columns without a header are read by position, so the
    // flag stays off.
    EXPECT_FALSE(batch::DetectInputStart("50.1;14.2;300\n", {}).format.unnamedColumns);
}

// A header that does not name the coordinates, or names one twice, and text
// of two bytes a character stop the input with the reason.
TEST(InputStartLayout, FailsWithTheReason)
{
    // Turns the outcome into a string, so that each case below is a single comparison. Only
    // LayoutError is caught; an exception of another type leaves the lambda and fails the test.
    const auto reason = [](std::string_view text, batch::FormatRequest request) {
        try {
            batch::DetectInputStart(text, request);
        } catch (const batch::LayoutError &error) {
            // The message is copied into a string because what() points into the exception, which
            // is gone once the handler ends.
            return std::string(error.what());
        }
        // Spelled as a std::string because the lambda's return type is deduced, and both return
        // statements must agree on it.
        return std::string("no error");
    };
    // The data line would read as a point and a height, so it is the header's names alone that
    // stop the input.
    EXPECT_EQ(reason("x;y;z\n50.1;14.2;300\n", {}),
              "the header names no latitude column (lat, latitude, sirka, ...); name it, or give "
              "the columns with --columns");
    // With the latitude found, the missing longitude is what gets reported; the height column is
    // not taken in its place.
    EXPECT_EQ(reason("lat;h\n50.1;300\n", {}),
              "the header names no longitude column (lon, longitude, delka, ...); name it, or "
              "give the columns with --columns");
    // "lat" and "Lat." are the same name once case and the full stop are dropped. The message
    // quotes both as the header writes them, and no data line is needed to reach it.
    EXPECT_EQ(reason("lat;lon;Lat.\n", {}),
              "the header names two latitude columns, 'lat' and 'Lat.'");
    // These names belong to the other axis form, so under Epsg5514 neither is an easting. The
    // message points to the option that would accept them.
    EXPECT_EQ(reason("x_south_m y_west_m\n", {Direction::Inverse, batch::AxisForm::Epsg5514}),
              "the header names no easting column (x, easting, easting_m, ...); its names are "
              "those of --axes epsg5513; name it, or give the columns with --columns");
    // The length 6 is given because the text contains zero bytes, at the first of which a plain C
    // string would end after 3. The literal is cut in pieces so that the "5" is not read as a
    // further digit of \xFE, nor the last "0" as part of the octal escape \0. The bytes are the
    // UTF-16 mark FF FE and the characters "50", two bytes each.
    EXPECT_EQ(reason(std::string_view("\xFF\xFE"
                                      "5\0"
                                      "0\0",
                                      6),
                     {}),
              "it is UTF-16 text, not text of one byte a character; save it as UTF-8 or "
              "Windows-1250");
    // None of these names is known, but the request gives the columns itself, so the header has
    // nothing left to supply.
    EXPECT_EQ(reason("a;b;c\n",
                     {Direction::Forward, batch::AxisForm::Epsg5513,
                      batch::CoordinateColumns {1, 2, std::nullopt}}),
              "no error");
}

// Names are matched without case, accents, separators and units, in UTF-8
// and in Windows-1250.
TEST(InputStartNames, AreFolded)
{
    // Only the positions are compared, so a spelling that folds to the right name gives the same
    // result as "lat;lon;h". The text is a header alone, with no data line to help.
    const auto columns = [](std::string_view text) {
        return batch::DetectInputStart(text, {}).format.columns;
    };
    // UTF-8, with an abbreviated word before two of the names and a unit in brackets after the
    // third.
    EXPECT_EQ(columns("Zem. \xC5\xA1\xC3\xAD\xC5\x99ka;Zem. d\xC3\xA9lka;elipsoidick\xC3\xA1 "
                      "v\xC3\xBD\xC5\xA1ka [m]\n"),
              kPointAndHeight);
    // The same words in Windows-1250. The first byte, 0x9A, cannot start a character in UTF-8, so
    // the text has to be taken as one byte a character. The capitals also need their accented
    // letters folded, not just A to Z.
    EXPECT_EQ(columns("\x9A\xED\xF8ka;d\xE9lka;ELIPSOIDICK\xC1 V\xDD\x8AKA\n"), kPointAndHeight);
    // The capital H here must not count as the single letter that means a Baltic height: the
    // default method does not take those, and the input would stop instead of giving the third
    // column.
    EXPECT_EQ(columns("WGS84_LAT\tWGS84_LON\tWGS84_H_M\n"), kPointAndHeight);
}

// A height's kind comes from --heights, else from its name, told by case
// where the name is the single letter, else from the method's own output;
// one that nothing says, or that the method cannot take, stops the input.
struct HeightCase
{
    const char *name;
    const char *text;
    // The whole request, not just a direction as in StartCase, since the method and the --heights
    // option take part in deciding the kind.
    batch::FormatRequest request;
    std::optional<std::size_t> heightColumn; // none: the input stops, or has no height
    // Compared only in rows that expect a height column.
    batch::HeightKind kind = batch::HeightKind::Ellipsoidal;
    // Matched as a prefix, so the advice that follows in a long message is left out of the
    // comparison. Empty in rows where the input is accepted.
    const char *reason = ""; // the start of the reason the input stops with
};

// A second overload, because GoogleTest looks up the printer by the type of the row.
void PrintTo(const HeightCase &c, std::ostream *os)
{
    *os << c.name;
}

// A fixture of its own, since TestWithParam is tied to one type of row.
class InputStartHeight : public testing::TestWithParam<HeightCase>
{
};

TEST_P(InputStartHeight, HasTheKindItsNameOrTheOptionSays)
{
    const HeightCase &c = GetParam();
    std::string reason;
    // Declared outside the try block so that the checks after it can read it.
    batch::InputFormat format;
    try {
        format = batch::DetectInputStart(c.text, c.request).format;
    } catch (const batch::LayoutError &error) {
        reason = error.what();
    }
    EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
    // A row that expects a reason ends here: the exception came before the assignment, so format
    // holds nothing detected.
    if (*c.reason != '\0')
        return;
    // Both sides are optional, and two empty ones are equal, so this also checks that a column is
    // passed over as a height.
    EXPECT_EQ(format.columns.height, c.heightColumn);
    if (c.heightColumn) {
        EXPECT_EQ(format.heightKind, c.kind);
    }
}

using batch::HeightKind;
using batch::Method;
// All defaults: forward, with the columns and the kind of height left to the header.
constexpr batch::FormatRequest kForward {};
// The members are set by position, so the nullopt is there to reach the method after it; it leaves
// the columns to the header.
constexpr batch::FormatRequest kCuzk {Direction::Forward, batch::AxisForm::Epsg5513, std::nullopt,
                                      Method::Cuzk};
// Differs from kCuzk in direction only, which is enough to turn a height without a name from
// ellipsoidal into Baltic.
constexpr batch::FormatRequest kCuzkInverse {Direction::Inverse, batch::AxisForm::Epsg5513,
                                             std::nullopt, Method::Cuzk};
// Names only the direction and so runs with the default method, whose heights on this side are on
// the Bessel ellipsoid.
constexpr batch::FormatRequest kHelmertInverse {Direction::Inverse};
// Takes the request by value, so the shared constants above stay as they are and each row gets its
// own changed copy.
batch::FormatRequest WithHeights(batch::FormatRequest request, HeightKind kind)
{
    request.heights = kind;
    return request;
}

// The same column can end differently by request. "H" is a Baltic height under kCuzk but stops the
// input under kForward; "bpv_h_m" is passed over forward, being a result, and is the height in the
// inverse direction. "300" in a third column without a header is ellipsoidal under kCuzk and
// Baltic under kCuzkInverse. An unclear name such as "ele" is accepted once the request states the
// kind. Messages count columns from 1, so "column 3" is index 2.
INSTANTIATE_TEST_SUITE_P(
        Names, InputStartHeight,
        testing::Values(
                HeightCase {"LowerCaseH", "lat;lon;h\n", kForward, 2},
                HeightCase {"LowerCaseHInMetres", "lat;lon;h_m\n", kForward, 2},
                HeightCase {"Hae", "lat;lon;HAE\n", kForward, 2},
                HeightCase {"EllipsoidalInCzech",
                            "lat;lon;elipsoidick\xC3\xA1 v\xC3\xBD\xC5\xA1ka\n", kForward, 2},
                HeightCase {"CapitalH", "lat;lon;H\n", kCuzk, 2, HeightKind::Bpv},
                HeightCase {"CapitalHWithAUnit", "lat;lon;H [m]\n", kCuzk, 2, HeightKind::Bpv},
                HeightCase {"CapitalHInMetres", "lat;lon;H_m\n", kCuzk, 2, HeightKind::Bpv},
                HeightCase {"HBpv", "lat;lon;H_bpv\n", kCuzk, 2, HeightKind::Bpv},
                HeightCase {"BpvInCzech", "lat;lon;v\xC3\xBD\xC5\xA1ka Bpv\n", kCuzk, 2,
                            HeightKind::Bpv},
                HeightCase {"Ele", "lat;lon;ele\n", kForward, std::nullopt, HeightKind::Ellipsoidal,
                            "column 3 'ele' does not say which height it holds"},
                HeightCase {"Altitude", "lat;lon;Altitude\n", kCuzk, std::nullopt,
                            HeightKind::Ellipsoidal,
                            "column 3 'Altitude' does not say which height it holds"},
                HeightCase {"SeaLevelInCzech",
                            "lat;lon;nadmo\xC5\x99sk\xC3\xA1 v\xC3\xBD\xC5\xA1ka\n", kCuzk,
                            std::nullopt, HeightKind::Ellipsoidal,
                            "column 3 'nadmo\xC5\x99sk\xC3\xA1 v\xC3\xBD\xC5\xA1ka' does not say"},
                HeightCase {"EleSaidEllipsoidal", "lat;lon;ele\n",
                            WithHeights(kForward, HeightKind::Ellipsoidal), 2},
                HeightCase {"EleSaidBpv", "lat;lon;ele\n", WithHeights(kCuzk, HeightKind::Bpv), 2,
                            HeightKind::Bpv},
                HeightCase {"EleSaidNone", "lat;lon;ele\n", WithHeights(kForward, HeightKind::None),
                            std::nullopt},
                HeightCase {"OptionOverTheName", "lat;lon;h\n", WithHeights(kCuzk, HeightKind::Bpv),
                            2, HeightKind::Bpv},
                HeightCase {"BpvForTheDefaultMethod", "lat;lon;H\n", kForward, std::nullopt,
                            HeightKind::Ellipsoidal, "column 3 'H' holds Baltic normal heights"},
                HeightCase {"BpvSaidForTheDefaultMethod", "50.1;14.2;300\n",
                            WithHeights(kForward, HeightKind::Bpv), std::nullopt,
                            HeightKind::Ellipsoidal, "column 3 holds Baltic normal heights"},
                // The results' own heights forward are results.
                HeightCase {"OwnBpvResult", "lat;lon;bpv_h_m\n", kCuzk, std::nullopt},
                HeightCase {"Headerless", "50.1;14.2;300\n", kCuzk, 2},
                HeightCase {"InverseHeaderless", "1043423;743197;300\n", kCuzkInverse, 2,
                            HeightKind::Bpv},
                HeightCase {"InverseBpv", "x;y;H\n", kCuzkInverse, 2, HeightKind::Bpv},
                HeightCase {"InverseOwnBpv", "x;y;bpv_h_m\n", kCuzkInverse, 2, HeightKind::Bpv},
                HeightCase {"InverseBessel", "x;y;bessel_h_m\n", kHelmertInverse, 2},
                HeightCase {"InverseBesselForANationalMethod", "x;y;h\n", kCuzkInverse,
                            std::nullopt, HeightKind::Ellipsoidal,
                            "column 3 'h' holds heights on the Bessel ellipsoid"},
                HeightCase {"InverseBpvForTheDefaultMethod", "x;y;H\n", kHelmertInverse,
                            std::nullopt, HeightKind::Ellipsoidal,
                            "column 3 'H' holds Baltic normal heights"},
                HeightCase {"InverseZ", "x;y;z\n", kHelmertInverse, std::nullopt,
                            HeightKind::Ellipsoidal, "column 3 'z' does not say"}),
        [](const testing::TestParamInfo<HeightCase> &row) { return row.param.name; });

// The columns the user names win over the header's names.
TEST(InputStartColumns, AreTheUsersWhenGiven)
{
    // Counted from 0 in the order latitude, longitude, height, {2, 3, 1} picks 50.5, 14.25 and 300
    // from the data line. Column 0, the 1001, is no coordinate.
    const batch::InputStart start = batch::DetectInputStart(
            "cislo;h;lat;lon\n1001;300;50.5;14.25\n",
            {Direction::Forward, batch::AxisForm::Epsg5513, batch::CoordinateColumns {2, 3, 1}});
    // Giving the columns does not give the delimiter, which is still found from the text.
    EXPECT_EQ(start.format.delimiter, Delimiter::Semicolon);
    EXPECT_EQ(start.format.columns, (batch::CoordinateColumns {2, 3, 1}));
    // The first line is still recognised as a header and kept, not handed on as data.
    EXPECT_EQ(start.header, "cislo;h;lat;lon");
}

// Under which delimiter a line reads is not enough where it reads under
// two: the one that puts the point in the S-JTSK area is meant.
TEST(InputStartDelimiter, IsTheOneThatPutsThePointInTheArea)
{
    // At blanks this reads as latitude 50, longitude 5.
    const batch::InputStart start =
            batch::DetectInputStart("50 5 59.9 N;14\n", {Direction::Forward});
    // At the semicolon the line is 50°5'59.9" N, about 50.09997 degrees, and longitude 14, which
    // lies in the area; longitude 5 is far to the west of it.
    EXPECT_EQ(start.format.delimiter, Delimiter::Semicolon);
}

// The input's own decimal separator, for results that follow it.
TEST(InputStartDecimalComma, IsSeenInTheFirstDataLine)
{
    // The semicolon delimits, so the comma in "50,5" can only be a decimal separator. The header
    // line has no number to show it and is passed over.
    EXPECT_TRUE(batch::DetectInputStart("lat;lon\n50,5;14,25\n", {}).format.decimalComma);
    EXPECT_FALSE(batch::DetectInputStart("lat;lon\n50.5;14.25\n", {}).format.decimalComma);
    // Here the comma delimits and the numbers have points, so seeing a comma in the line is not
    // enough to set the flag.
    EXPECT_FALSE(batch::DetectInputStart("50.5,14.25\n", {}).format.decimalComma);
}

} // namespace
