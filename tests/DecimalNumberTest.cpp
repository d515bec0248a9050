// Numbers of input lines: the same extended value as the window's ParseReal
// for the same text, the decimal comma only where allowed, and the texts
// that are not numbers.
#include "DecimalNumber.h"

#include "NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// The expected number is given as text for a second parser rather than as a literal, so a case
// states that two readers agree on one value.
struct NumberCase
{
    const char *name;
    const char *field;
    bool decimalComma;
    const char *windowText; // the same number as the window reads it, "." for the separator
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NumberCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberField : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberField, ReadsAsTheWindowReadsIt)
{
    const NumberCase &c = GetParam();
    const std::optional<Extended> value = batch::ReadNumberField(c.field, c.decimalComma);
    // An assertion, not an expectation: the test has to end here on an empty optional, because the
    // next line dereferences it.
    ASSERT_TRUE(value.has_value());
    // Compared without a tolerance, so a difference in the last bit fails. Equality holds between
    // 0 and -0, so the sign of a zero plays no part in the comparison.
    EXPECT_EQ(*value, ParseReal(c.windowText));
}

INSTANTIATE_TEST_SUITE_P(
        Numbers, NumberField,
        testing::Values(
                NumberCase {"Integer", "300", false, "300"},
                NumberCase {"Negative", "-44.795", false, "-44.795"},
                NumberCase {"Plus", "+1043423.475", false, "1043423.475"},
                NumberCase {"LeadingPoint", ".5", false, "0.5"},
                NumberCase {"LeadingZeros", "000012.0500", false, "12.05"},
                NumberCase {"Zero", "0", false, "0"},
                NumberCase {"NegativeZero", "-0.0", false, "-0"},
                NumberCase {"DecimalComma", "254,916", true, "254.916"},
                NumberCase {"PointWhereCommaAllowed", "254.916", true, "254.916"},
                NumberCase {"Blanks", " \t12.5 ", false, "12.5"},
                NumberCase {"Exponent", "1.5e2", false, "150"},
                NumberCase {"NegativeExponent", "25E-3", false, "0.025"},
                NumberCase {"SmallExponentWithComma", "2,5e-1", true, "0.25"},
                NumberCase {"OneTenth", "0.1", false, "0.1"},
                NumberCase {"EighteenDigits", "123456789.012345678", false, "123456789.012345678"},
                NumberCase {"NineteenDigits", "1234567890.123456789", false,
                            "1234567890.123456789"},
                NumberCase {"DroppedZerosStayExact", "1.000000000000000000000000", false, "1"},
                NumberCase {"EighteenDigitsMostlyLeadingZeros", "0.00000000000000001", false,
                            "1e-17"},
                NumberCase {"LeadingZerosBeyondEighteenDigits", "00000000000000000012.5", false,
                            "12.5"},
                NumberCase {"NineteenDigitsInexact", "0.1234567890123456789", false,
                            "0.1234567890123456789"},
                NumberCase {"ShortDigitsNearTheTopOfTheRange", "11.5e4930", false, "1.15e4931"},
                NumberCase {"ManyFractionDigits", "0.0000000000000000000000000000001234", false,
                            "1.234e-31"},
                NumberCase {"LargeInteger", "98765432109876543210987654321", false,
                            "9.8765432109876543210987654321e28"},
                NumberCase {"BeyondDoubleWithinExtended", "1e400", false, "1e400"}),
        [](const testing::TestParamInfo<NumberCase> &row) { return row.param.name; });

struct Refused
{
    const char *name;
    const char *field;
    bool decimalComma;
};

void PrintTo(const Refused &c, std::ostream *os)
{
    *os << c.name;
}

class NumberFieldRefusal : public testing::TestWithParam<Refused>
{
};

// A refusal is an empty optional, which keeps it distinct from a field that reads as zero.
TEST_P(NumberFieldRefusal, IsNotANumber)
{
    EXPECT_FALSE(batch::ReadNumberField(GetParam().field, GetParam().decimalComma).has_value());
}

// The text 254,916 is refused here only because the flag is false; with the flag true it is one of
// the accepted numbers. The words nan and -inf and the hexadecimal 0x1p3 are forms that strtod
// accepts, so a reader that passed its text straight to strtod would fail these cases.
INSTANTIATE_TEST_SUITE_P(
        Refusals, NumberFieldRefusal,
        testing::Values(Refused {"Empty", "", false}, Refused {"Blank", "  ", false},
                        Refused {"Word", "abc", false}, Refused {"SignAlone", "-", false},
                        Refused {"PointAlone", ".", false},
                        Refused {"CommaWhereNotAllowed", "254,916", false},
                        Refused {"TwoSeparators", "1.2.3", false},
                        Refused {"TrailingWord", "12 m", false}, Refused {"TwoSigns", "--5", false},
                        Refused {"ExponentWithoutDigits", "5e", false},
                        Refused {"NotANumberWord", "nan", false},
                        Refused {"InfinityWord", "-inf", false},
                        Refused {"Hexadecimal", "0x1p3", false}),
        [](const testing::TestParamInfo<Refused> &row) { return row.param.name; });

// A well-formed number outside the range still yields a value, unlike the refused texts: infinity
// with the number's sign, or zero.
TEST(NumberField, BeyondTheExtendedRangeIsInfiniteAndBelowItZero)
{
    EXPECT_EQ(*batch::ReadNumberField("1e99999", false), std::numeric_limits<Extended>::infinity());
    EXPECT_EQ(*batch::ReadNumberField("-1e99999", false),
              -std::numeric_limits<Extended>::infinity());
    EXPECT_EQ(*batch::ReadNumberField("1e-99999", false), 0);
    // This is 1e6000 written out without an exponent, so the count of digits alone has to carry it
    // past the range.
    EXPECT_EQ(*batch::ReadNumberField("1" + std::string(6000, '0'), false),
              std::numeric_limits<Extended>::infinity());
    // The only nonzero digit stands at the 6001st decimal place, so the value is 1e-6001.
    EXPECT_EQ(*batch::ReadNumberField("0." + std::string(6000, '0') + "1", false), 0);
}

// Unlike a whole field, scanned text may go on after the number; the length tells the caller where
// to continue.
TEST(ScanDecimal, StopsAfterTheNumber)
{
    const std::optional<batch::ScannedDecimal> minutes = batch::ScanDecimal("05.5'N", false);
    ASSERT_TRUE(minutes.has_value());
    EXPECT_EQ(minutes->value, ParseReal("5.5"));
    // The length counts characters of the text, not significant digits: the leading zero, the 5,
    // the point and the 5 make 4, and the minute mark stays unread.
    EXPECT_EQ(minutes->length, 4U);
    EXPECT_TRUE(minutes->hasFraction);

    // A separator without digits after it is not part of the number.
    const std::optional<batch::ScannedDecimal> whole = batch::ScanDecimal("5.'", false);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->length, 1U);
    EXPECT_FALSE(whole->hasFraction);

    // The scan does not skip ahead to the digits: the number has to begin at the first character.
    EXPECT_FALSE(batch::ScanDecimal("N50", false).has_value());
}

} // namespace
