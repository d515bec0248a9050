// Angles as coordinate files write them: every accepted spelling with the
// degrees it means, the same radians as the window makes of the same
// degrees, minutes and seconds, and every kind of text that is refused.
#include "AngleText.h"
#include "AngleUnits.h"

#include "DegreesMinutesSeconds.h"
#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

using batch::AngleProblem;
using batch::Axis;

// Two separate expectations for one text: "14 25 3.928" must come to 14 + 25/60 + 3.928/3600,
// about 14.417758 degrees, and to what the window makes of "14", "25" and "3.928".
struct Spelling
{
    // GoogleTest appends it to the test's name through the generator at the end of the list, so it
    // must be unique there and made of letters, digits or underscores.
    const char *name;
    // Handed over byte for byte. In the Windows-1250 row "\xB0" ends its own literal, because the
    // "5" that follows would otherwise be read as part of the hexadecimal escape.
    const char *text;
    // Settles which letters and which limit apply: N or S up to 90 for a latitude, E or W up to
    // 180 for a longitude.
    Axis axis;
    // With true the comma is the decimal sign, as in "50,0833"; the window's fields of such a row
    // still use a point.
    bool decimalComma;
    double degrees; // the angle the text means, worked out by hand
    // What the same angle is in the window's fields: degrees, minutes,
    // seconds, and whether the hemisphere box turns it south or west.
    const char *windowDegrees, *windowMinutes, *windowSeconds;
    // True in exactly the rows with negative degrees, since the window's fields hold magnitudes:
    // "-50°5'" is "50", "5", "0" and turned.
    bool windowTurns;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would show the row as raw bytes.
void PrintTo(const Spelling &s, std::ostream *os)
{
    *os << s.name;
}

class AngleSpelling : public testing::TestWithParam<Spelling>
{
};

TEST_P(AngleSpelling, MeansItsAngleInTheWindowsRadians)
{
    const Spelling &s = GetParam();
    const batch::Angle angle = batch::ReadAngle(s.text, s.axis, s.decimalComma);
    // A fatal check: after a refusal there is no angle to compare, and the checks below would only
    // add misleading failures.
    ASSERT_EQ(angle.problem, AngleProblem::None);
    // Going to radians and back rounds. Neighbouring doubles near 180 lie about 2.8e-14 apart, so
    // 1e-12 leaves room for some 35 such steps, yet stays far below a thousandth of a second,
    // 2.8e-7 degrees.
    EXPECT_NEAR(angle.value_rad / kDegree_rad, s.degrees, 1e-12);

    // The window's path to the same angle: its fields parsed one by one, then joined. A part that
    // the text leaves out stands as "0", so 50°30" becomes 50, 0 and 30, not 50 degrees 30
    // minutes.
    const double window_rad = DmsToRadians(ParseReal(s.windowDegrees), ParseReal(s.windowMinutes),
                                           ParseReal(s.windowSeconds));
    // Equal to the last bit, with no tolerance: a sum in another order or a part rounded earlier
    // could pass the check above and still fail here. The rows of 18 and 30 digits test this with
    // more digits than a double can tell apart. The sign is put on last, which costs nothing,
    // because negation does not round.
    EXPECT_EQ(angle.value_rad, s.windowTurns ? -window_rad : window_rad);
}

// Degrees + minutes / 60 + seconds / 3600, negative to the south and west.
INSTANTIATE_TEST_SUITE_P(
        Spellings, AngleSpelling,
        testing::Values(Spelling {"DecimalDegrees", "50.0833", Axis::Latitude, false, 50.0833,
                                  "50.0833", "0", "0", false},
                        Spelling {"MinusSign", "-14.5", Axis::Longitude, false, -14.5, "14.5", "0",
                                  "0", true},
                        Spelling {"PlusSign", "+14.5", Axis::Longitude, false, 14.5, "14.5", "0",
                                  "0", false},
                        Spelling {"HemisphereAfter", "50.0833N", Axis::Latitude, false, 50.0833,
                                  "50.0833", "0", "0", false},
                        Spelling {"SouthAfterBlank", "33.9 S", Axis::Latitude, false, -33.9, "33.9",
                                  "0", "0", true},
                        Spelling {"MarkedDms", "50°5'0\"N", Axis::Latitude, false, 50 + 5.0 / 60,
                                  "50", "5", "0", false},
                        Spelling {"BlankDms", "50 5 0 N", Axis::Latitude, false, 50 + 5.0 / 60,
                                  "50", "5", "0", false},
                        Spelling {"BlankDmsWithoutLetter", "14 25 3.928", Axis::Longitude, false,
                                  14 + 25.0 / 60 + 3.928 / 3600, "14", "25", "3.928", false},
                        Spelling {"WindowsOwnForm", "N50°5'2.812''", Axis::Latitude, false,
                                  50 + 5.0 / 60 + 2.812 / 3600, "50", "5", "2.812", false},
                        Spelling {"WindowsOwnFormWest", "W14°25'3.928''", Axis::Longitude, false,
                                  -(14 + 25.0 / 60 + 3.928 / 3600), "14", "25", "3.928", true},
                        Spelling {"BlanksBetweenMarkedParts", "49° 30' 15.5\" E", Axis::Longitude,
                                  false, 49 + 30.0 / 60 + 15.5 / 3600, "49", "30", "15.5", false},
                        Spelling {"PrimesOfUnicode", "14°25′3.928″E", Axis::Longitude, false,
                                  14 + 25.0 / 60 + 3.928 / 3600, "14", "25", "3.928", false},
                        Spelling {"CurlyQuotes", "14°25’3.928”E", Axis::Longitude, false,
                                  14 + 25.0 / 60 + 3.928 / 3600, "14", "25", "3.928", false},
                        Spelling {"OrdinalForDegree", "50º5'N", Axis::Latitude, false,
                                  50 + 5.0 / 60, "50", "5", "0", false},
                        Spelling {"DegreeByteOfWindows1250",
                                  "50\xB0"
                                  "5'N",
                                  Axis::Latitude, false, 50 + 5.0 / 60, "50", "5", "0", false},
                        Spelling {"DegreesAndDecimalMinutes", "50°05.5'", Axis::Latitude, false,
                                  50 + 5.5 / 60, "50", "5.5", "0", false},
                        Spelling {"SecondsWithoutMinutes", "50°30\"", Axis::Latitude, false,
                                  50 + 30.0 / 3600, "50", "0", "30", false},
                        Spelling {"MinusDms", "-50°5'", Axis::Latitude, false, -(50 + 5.0 / 60),
                                  "50", "5", "0", true},
                        Spelling {"DecimalComma", "50,0833", Axis::Latitude, true, 50.0833,
                                  "50.0833", "0", "0", false},
                        Spelling {"DecimalCommaInSeconds", "N50°5'2,812''", Axis::Latitude, true,
                                  50 + 5.0 / 60 + 2.812 / 3600, "50", "5", "2.812", false},
                        Spelling {"BlanksAround", "  14.5\t", Axis::Longitude, false, 14.5, "14.5",
                                  "0", "0", false},
                        Spelling {"Pole", "90", Axis::Latitude, false, 90, "90", "0", "0", false},
                        Spelling {"AntimeridianWest", "180 W", Axis::Longitude, false, -180, "180",
                                  "0", "0", true},
                        Spelling {"EighteenDigits", "50.0833333333333333", Axis::Latitude, false,
                                  50.0833333333333333, "50.0833333333333333", "0", "0", false},
                        Spelling {"ThirtyDigits", "50.08333333333333333333333333333",
                                  Axis::Latitude, false, 50.08333333333333333333333333333,
                                  "50.08333333333333333333333333333", "0", "0", false}),
        [](const testing::TestParamInfo<Spelling> &row) { return row.param.name; });

struct Refusal
{
    const char *name;
    const char *text;
    Axis axis;
    bool decimalComma;
    // Near a limit the kind depends on the digits as written: "060.0" is SixtyOrMore, while 59
    // followed by a long run of nines is RoundsToSixty, though both become the number 60. A
    // well-formed angle with the other axis's letter, such as "50E" for a latitude, is
    // WrongHemisphere and not NotAnAngle.
    AngleProblem problem;
    // Quotes the text as given, with two exceptions that the last rows fix: a text of 51
    // characters is cut to its first 40 and "...", and a control byte becomes "?".
    const char *message;
};

void PrintTo(const Refusal &r, std::ostream *os)
{
    *os << r.name;
}

class AngleRefusal : public testing::TestWithParam<Refusal>
{
};

TEST_P(AngleRefusal, NamesItsProblem)
{
    const Refusal &r = GetParam();
    const batch::Angle angle = batch::ReadAngle(r.text, r.axis, r.decimalComma);
    EXPECT_EQ(angle.problem, r.problem);
    // Built from the kind that was returned, not from the expected one, so a wrong kind is
    // reported together with the sentence it leads to.
    EXPECT_EQ(batch::AngleProblemMessage(angle.problem, r.axis, r.text), r.message);
}

// "nan", "inf" and "5e1" are here because common number parsers accept them. The range holds for
// the whole sum: 90°0'0.1"S has 90 degrees but comes to about 90.00003. The rounding rows lie less
// than 1e-18 below 60, where the 64-bit significand of extended precision has steps of about
// 3.5e-18.
INSTANTIATE_TEST_SUITE_P(
        Refusals, AngleRefusal,
        testing::Values(
                Refusal {"Word", "abc", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude 'abc' is not an angle"},
                Refusal {"Empty", "", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude '' is not an angle"},
                Refusal {"LetterAlone", "N", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude 'N' is not an angle"},
                Refusal {"CommaWhereColumnsSplitAtCommas", "50,5", Axis::Latitude, false,
                         AngleProblem::NotAnAngle, "latitude '50,5' is not an angle"},
                Refusal {"DecimalsBeforeTheLastPart", "50.5 30", Axis::Latitude, false,
                         AngleProblem::NotAnAngle, "latitude '50.5 30' is not an angle"},
                Refusal {"UnitsOutOfOrder", "5'50°", Axis::Latitude, false,
                         AngleProblem::NotAnAngle, "latitude '5'50°' is not an angle"},
                Refusal {"FourParts", "50 5 0 1", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude '50 5 0 1' is not an angle"},
                Refusal {"SignAndLetter", "-50N", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude '-50N' is not an angle"},
                Refusal {"TwoLetters", "N50S", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude 'N50S' is not an angle"},
                Refusal {"Exponent", "5e1", Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude '5e1' is not an angle"},
                Refusal {"NotANumberWord", "nan", Axis::Longitude, false, AngleProblem::NotAnAngle,
                         "longitude 'nan' is not an angle"},
                Refusal {"InfinityWord", "inf", Axis::Longitude, false, AngleProblem::NotAnAngle,
                         "longitude 'inf' is not an angle"},
                Refusal {"LongitudeLetterOnLatitude", "50E", Axis::Latitude, false,
                         AngleProblem::WrongHemisphere, "latitude '50E' needs N or S"},
                Refusal {"LatitudeLetterOnLongitude", "N14", Axis::Longitude, false,
                         AngleProblem::WrongHemisphere, "longitude 'N14' needs E or W"},
                Refusal {"SixtyMinutes", "50 60 0 N", Axis::Latitude, false,
                         AngleProblem::SixtyOrMore,
                         "latitude '50 60 0 N' has minutes or seconds of 60 or more"},
                Refusal {"SixtySeconds", "50°5'60\"", Axis::Latitude, false,
                         AngleProblem::SixtyOrMore,
                         "latitude '50°5'60\"' has minutes or seconds of 60 or more"},
                // More digits than extended precision holds round the
                // seconds up to 60: not what the text says, so said apart.
                Refusal {"SecondsRoundToSixty", "50°5'59.99999999999999999999\"N", Axis::Latitude,
                         false, AngleProblem::RoundsToSixty,
                         "latitude '50°5'59.99999999999999999999\"N' has minutes or seconds with "
                         "more digits than a number holds: they round to 60"},
                Refusal {"MinutesRoundToSixty", "50 59.999999999999999999999 N", Axis::Latitude,
                         false, AngleProblem::RoundsToSixty,
                         "latitude '50 59.999999999999999999999 N' has minutes or seconds with "
                         "more digits than a number holds: they round to 60"},
                Refusal {"SixtyWithLeadingZeros", "50 5 060.0 N", Axis::Latitude, false,
                         AngleProblem::SixtyOrMore,
                         "latitude '50 5 060.0 N' has minutes or seconds of 60 or more"},
                Refusal {"BeyondThePole", "90°0'0.1\"S", Axis::Latitude, false,
                         AngleProblem::BeyondRange, "latitude '90°0'0.1\"S' is beyond 90 degrees"},
                Refusal {"BeyondTheAntimeridian", "180.000001", Axis::Longitude, false,
                         AngleProblem::BeyondRange, "longitude '180.000001' is beyond 180 degrees"},
                Refusal {"Huge", "1000000000000000000000000000000", Axis::Longitude, false,
                         AngleProblem::BeyondRange,
                         "longitude '1000000000000000000000000000000' is beyond 180 degrees"},
                Refusal {"LongTextIsCut", "x12345678901234567890123456789012345678901234567890",
                         Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude 'x123456789012345678901234567890123456789...' is not an angle"},
                Refusal {"ControlCharacters",
                         "5\x01"
                         "0",
                         Axis::Latitude, false, AngleProblem::NotAnAngle,
                         "latitude '5?0' is not an angle"}),
        [](const testing::TestParamInfo<Refusal> &row) { return row.param.name; });

// Carries no name, so its tests are told apart by their index in the list, counted from 0;
// inserting a row renumbers those after it.
struct MarksCase
{
    const char *text;
    // True as soon as one mark or hemisphere letter stands anywhere in the text, whether or not
    // the whole is one angle, as in "50.0833 N14.4167 300".
    bool mayHaveMarks;
};

class AngleMarks : public testing::TestWithParam<MarksCase>
{
};

// Only these let an angle span blanks; plain numbers never do.
TEST_P(AngleMarks, AreFoundWhereTheyAre)
{
    EXPECT_EQ(batch::MayHaveAngleMarks(GetParam().text), GetParam().mayHaveMarks);
}

// The long texts place the mark around the groups of eight: the apostrophe of "1234567'12345678"
// is the eighth byte, the N before 14.4167 the ninth, and the N after 300 the 21st, among the five
// bytes left over after two full groups. The ordinal sign takes two bytes and starts right after
// the first group. The row with x, y and z shows that other letters do not count.
INSTANTIATE_TEST_SUITE_P(Texts, AngleMarks,
                         testing::Values(MarksCase {"50 5 0 N", true}, MarksCase {"50°5", true},
                                         MarksCase {"5'", true}, MarksCase {"5\"", true},
                                         MarksCase {"5\xB0", true}, MarksCase {"5′", true},
                                         MarksCase {"50.0833 14.4167 300", false},
                                         MarksCase {"-5,5 6", false},
                                         // Long texts are looked at eight bytes at a time:
                                         // a mark in each place, and other letters.
                                         MarksCase {"50.0833 N14.4167 300", true},
                                         MarksCase {"50.0833 14.4167 300 N", true},
                                         MarksCase {"50.08330;14.4\"170;300.25", true},
                                         MarksCase {"1234567'12345678", true},
                                         MarksCase {"12345678\xC2\xBA"
                                                    "1",
                                                    true},
                                         MarksCase {"50.0833\t14.4167\t+300.000;-1", false},
                                         MarksCase {"50.0833 14.4167 300 x y z", false}));

} // namespace
