// ParseReal's grammar and FormatReal's general format, with both decimal
// separators.
#include "NumberText.h"
#include "DecimalSeparator.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace {

// Sets the decimal separator for one test and puts "." back afterwards.
class SeparatorScope
{
public:
    // The separator is state shared by the whole process, so a scope must live until the last
    // parse or format that depends on it.
    explicit SeparatorScope(char separator) { SetDecimalSeparator(separator); }
    // Runs also when an assertion leaves the test early. It sets "." and not the separator found
    // before, so scopes must not be nested.
    ~SeparatorScope() { SetDecimalSeparator('.'); }
};

// The expected value is a long double because several cases lie beyond the range or precision of
// double.
struct ParseCase
{
    const char *name;
    char separator;
    const char *text;
    long double value;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// ParseCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParseRealValid : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseRealValid, ReadsTheNumberWritten)
{
    const ParseCase &c = GetParam();
    SeparatorScope separator(c.separator);
    // Compared without a tolerance: the parsed value must be the very long double that the
    // compiler makes of the literal.
    EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

// The L suffixes matter, since 1e500 without one would be infinity as a double and
// 0.1000000000000000000000000000001 would lose digits. Numbers too small for the type quietly
// become 0, while the invalid cases below show that too large ones are refused. The values near
// 1E4932 and 1E-4940 need a long double with a wider exponent than double. The row names become
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
        Grammar, ParseRealValid,
        testing::Values(ParseCase {"Integer", '.', "50", 50},
                        ParseCase {"BlanksAround", '.', "  50   ", 50},
                        ParseCase {"PlusSign", '.', "+5", 5},
                        ParseCase {"MinusSign", '.', "-50", -50},
                        ParseCase {"ExponentWithoutDigits", '.', "0E", 0},
                        ParseCase {"ExponentSignWithoutDigits", '.', "50E+", 50},
                        ParseCase {"FractionAndExponent", '.', "1.4E1", 14},
                        ParseCase {"LowerCaseExponent", '.', "3e2", 300},
                        ParseCase {"SeparatorAlone", '.', ".", 0},
                        ParseCase {"SignAndSeparator", '.', "-.", 0},
                        ParseCase {"LeadingSeparator", '.', "-.5", -0.5L},
                        ParseCase {"TrailingSeparator", '.', "7.", 7},
                        ParseCase {"LeadingZeros", '.', "050", 50},
                        ParseCase {"ExponentReadWhole", '.', "1E0500", 1e500L},
                        ParseCase {"NegativeExponentLimit", '.', "25E-499", 25e-499L},
                        ParseCase {"BeyondDoubleWithinExtended", '.', "1E310", 1e310L},
                        ParseCase {"NearTheExtendedLimit", '.', "1.1E4932", 1.1e4932L},
                        ParseCase {"QuietUnderflowToZero", '.', "1E-4999", 0},
                        ParseCase {"SubnormalExtended", '.', "1E-4940", 1e-4940L},
                        ParseCase {"TwentyFiveDigits", '.', "1234567890123456789012345",
                                   1234567890123456789012345.0L},
                        ParseCase {"ManyFractionDigits", '.', "0.1000000000000000000000000000001",
                                   0.1000000000000000000000000000001L},
                        ParseCase {"CommaSeparator", ',', "50,5", 50.5L},
                        ParseCase {"CommaSeparatorLeading", ',', ",25", 0.25L},
                        ParseCase {"CommaSeparatorAlone", ',', ",", 0},
                        ParseCase {"CommaSeparatorExponent", ',', "2,5e-1", 0.25L}),
        [](const testing::TestParamInfo<ParseCase> &row) { return row.param.name; });

struct InvalidCase
{
    const char *name;
    char separator;
    const char *text;
};

void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParseRealInvalid : public testing::TestWithParam<InvalidCase>
{
};

TEST_P(ParseRealInvalid, NamesTheWholeTextInTheMessage)
{
    const InvalidCase &c = GetParam();
    SeparatorScope separator(c.separator);
    // Caught by hand and not with EXPECT_THROW, because the message is compared too.
    try {
        ParseReal(c.text);
        FAIL() << '"' << c.text << "\" was accepted";
    } catch (const EConvertError &error) {
        // The text is quoted as it was given: three blanks appear as three blanks, although blanks
        // around a number are otherwise skipped.
        EXPECT_EQ(std::string(error.what()),
                  "'" + std::string(c.text) + "' is not a valid floating point value");
    }
}

// Several rows are the near neighbours of valid ones. Blanks around a number are skipped but tabs
// are not, "." is zero but "-" and "E5" are not numbers, and 1.1E4932 fits while -2E4932 does not.
// With the comma as separator the point is refused and not taken as a second spelling.
INSTANTIATE_TEST_SUITE_P(
        Grammar, ParseRealInvalid,
        testing::Values(InvalidCase {"Empty", '.', ""}, InvalidCase {"BlanksOnly", '.', "   "},
                        InvalidCase {"InnerBlank", '.', "5 0"},
                        InvalidCase {"ThousandsSeparator", '.', "1,000"},
                        InvalidCase {"ExponentDigitLeftOver", '.', "1E5000"},
                        InvalidCase {"BeyondExtendedRange", '.', "1E4999"},
                        InvalidCase {"NegativeBeyondExtendedRange", '.', "-2E4932"},
                        InvalidCase {"LeadingTab", '.', "\t5"},
                        InvalidCase {"TrailingTab", '.', "5\t"},
                        InvalidCase {"DoubleSign", '.', "--5"},
                        InvalidCase {"MixedSigns", '.', "+-5"}, InvalidCase {"SignAlone", '.', "-"},
                        InvalidCase {"ExponentAlone", '.', "E5"},
                        InvalidCase {"Letters", '.', "abc"}, InvalidCase {"Unit", '.', "300m"},
                        InvalidCase {"TwoSeparators", '.', "5.5.5"},
                        InvalidCase {"TwoExponents", '.', "5e5e5"},
                        InvalidCase {"NonAsciiDigit", '.', "\xd9\xa5"},
                        InvalidCase {"PointWhenCommaIsSeparator", ',', "50.5"},
                        InvalidCase {"CzechLetters", ',', "Šířka"}),
        [](const testing::TestParamInfo<InvalidCase> &row) { return row.param.name; });

TEST(ParseReal, EmbeddedNulIsPartOfTheText)
{
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "5", which is valid.
    const std::string text("5\0", 2);
    EXPECT_THROW(ParseReal(text), EConvertError);
}

// In the first text the 1 stands at the 4001st decimal place, so the value is 10^(499 - 4001) =
// 10^-3502. Dropping digits past some fixed length would turn it into 0.
TEST(ParseReal, LongTextsStayExact)
{
    // Thousands of digits on either side of the separator are one exact value.
    EXPECT_EQ(ParseReal("0." + std::string(4000, '0') + "1E499"), 1e-3502L);
    // The digits alone make 10^5000, beyond the long double range, so the exponent has to be
    // applied before the number is converted: 5000 - 499 = 4501.
    EXPECT_EQ(ParseReal("1" + std::string(5000, '0') + "E-499"), 1e4501L);
}

// Many rows give the value as a double literal, which is not exactly the decimal written. Fifteen
// digits are few enough for 254.9 to come back as "254.9" all the same.
struct FormatCase
{
    const char *name;
    char separator;
    long double value;
    const char *text;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormatRealCase : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatRealCase, WritesFifteenSignificantDigits)
{
    const FormatCase &c = GetParam();
    SeparatorScope separator(c.separator);
    // The whole text is compared, so a trailing zero, a plus sign or a padded exponent would fail.
    EXPECT_EQ(FormatReal(c.value), c.text);
}

// Fixed notation runs from 0.0001 to below 1E15, and scientific notation is used outside it. The
// choice depends on the rounded number: 999999999999999.5 is below 1E15, but rounding to 15 digits
// carries it to "1E15". A half goes away from zero and not to the even digit, so 1234567890123445
// ends in 345, not 344. Negative zero loses its sign. The L on 0.99999999999999999 keeps it below
// 1, which as a double it would already be.
INSTANTIATE_TEST_SUITE_P(
        GeneralFormat, FormatRealCase,
        testing::Values(FormatCase {"Zero", '.', 0, "0"},
                        FormatCase {"NegativeZero", '.', -0.0L, "0"},
                        FormatCase {"Tenths", '.', 254.9, "254.9"},
                        FormatCase {"Metres", '.', 1043423.5, "1043423.5"},
                        FormatCase {"Whole", '.', 6124605, "6124605"},
                        FormatCase {"Negative", '.', -332.9, "-332.9"},
                        FormatCase {"BelowOne", '.', 0.7, "0.7"},
                        FormatCase {"SmallestFixed", '.', 0.0001, "0.0001"},
                        FormatCase {"FirstScientificBelow", '.', 0.00001, "1E-5"},
                        FormatCase {"LargestFixed", '.', 123456789012345.0, "123456789012345"},
                        FormatCase {"FirstScientificAbove", '.', 1e15, "1E15"},
                        FormatCase {"ScientificFraction", '.', 1.5e-7, "1.5E-7"},
                        FormatCase {"RoundsAtFifteenDigits", '.', 1234567890123456.0,
                                    "1.23456789012346E15"},
                        FormatCase {"HalfRoundsUp", '.', 1234567890123445.0, "1.23456789012345E15"},
                        FormatCase {"CarryIntoNewDigit", '.', 999999999999999.5, "1E15"},
                        FormatCase {"CarryInFraction", '.', 0.99999999999999999L, "1"},
                        FormatCase {"Thousandths", '.', 2.812, "2.812"},
                        FormatCase {"Extended", '.', 1e4000L, "1E4000"},
                        FormatCase {"NegativeScientific", '.', -2.5e-300, "-2.5E-300"},
                        FormatCase {"CommaTenths", ',', 254.9, "254,9"},
                        FormatCase {"CommaScientific", ',', 1.5e-7, "1,5E-7"},
                        FormatCase {"CommaSmallFixed", ',', -0.0001, "-0,0001"}),
        [](const testing::TestParamInfo<FormatCase> &row) { return row.param.name; });

TEST(FormatReal, LeavesTheRoundingModeAsFound)
{
    // Two thirds has no finite binary or decimal form, so formatting it has to round.
    FormatReal(2.0L / 3);
    // Round-to-nearest is the mode a program starts in. A mode left changed would alter later
    // floating-point results in the same thread.
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

} // namespace
