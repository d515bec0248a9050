// FormatTenths and FormatDms: rounding to the tenth with ties to even, the
// 32-bit limit, truncation at every level of degrees, minutes and seconds.
#include "OutputRules.h"
#include "AngleUnits.h"
#include "DecimalSeparator.h"
#include "FloatingPoint.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts of lengths and angles against tables of exact strings. Each parameterized test
// sets the decimal separator of its row, formats one value, compares the whole text and then sets
// the point again, since the separator is a setting that outlasts the call. Values outside the
// range of FormatTenths are tested apart, because they end in an exception and not in a text.
struct TenthsCase
{
    const char *name;
    char separator;
    double value_m;
    const char *text;
};

void PrintTo(const TenthsCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormatTenthsCase : public testing::TestWithParam<TenthsCase>
{
};

TEST_P(FormatTenthsCase, RoundsToTheTenth)
{
    const TenthsCase &c = GetParam();
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(FormatTenths(c.value_m), c.text);
    // EXPECT_EQ lets the test go on after a mismatch, so a failed comma row does not leave its
    // comma to the tests that follow.
    SetDecimalSeparator('.');
}

// The tie rows use 254.25 and 254.75 because binary doubles hold them exactly: 2542.5 tenths go to
// the even 2542 and 2547.5 to the even 2548. Largest and Smallest are 2147483647 and -2147483648
// tenths, the two ends of a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
        Tenths, FormatTenthsCase,
        testing::Values(TenthsCase {"TieDown", '.', 254.25, "254.2"},
                        TenthsCase {"TieUp", '.', 254.75, "254.8"},
                        TenthsCase {"NegativeTie", '.', -254.25, "-254.2"},
                        TenthsCase {"PlaneX", '.', 1043423.475, "1043423.5"},
                        TenthsCase {"WholeWithoutSeparator", '.', 6124605.04, "6124605"},
                        TenthsCase {"Negative", '.', -332.94, "-332.9"},
                        TenthsCase {"BelowOne", '.', 0.7, "0.7"},
                        TenthsCase {"RoundsToZero", '.', 0.04, "0"},
                        TenthsCase {"NegativeRoundsToZeroWithoutSign", '.', -0.04, "0"},
                        TenthsCase {"Largest", '.', 214748364.7, "214748364.7"},
                        TenthsCase {"Smallest", '.', -214748364.8, "-214748364.8"},
                        TenthsCase {"Comma", ',', 254.916, "254,9"},
                        TenthsCase {"CommaNegative", ',', -332.94, "-332,9"}),
        [](const testing::TestParamInfo<TenthsCase> &row) { return row.param.name; });

TEST(FormatTenths, OutsideThe32BitRangeIsAnInvalidOperation)
{
    // In tenths this is 2147483647.6, which rounds to 2147483648, one above the largest 32-bit
    // integer. The next line rounds to -2147483649, one below the smallest.
    EXPECT_THROW(FormatTenths(214748364.76), EInvalidOp);
    EXPECT_THROW(FormatTenths(-214748364.86), EInvalidOp);
    EXPECT_THROW(FormatTenths(1.95e10), EInvalidOp);
}

struct DmsCase
{
    const char *name;
    char separator;
    double angle_rad;
    // The letter carries the sign, so the digits of the expected text are those of the absolute
    // angle.
    char positive, negative;
    const char *text;
};

void PrintTo(const DmsCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormatDmsCase : public testing::TestWithParam<DmsCase>
{
};

TEST_P(FormatDmsCase, TruncatesEveryLevel)
{
    const DmsCase &c = GetParam();
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(FormatDms(c.angle_rad, c.positive, c.negative), c.text);
    SetDecimalSeparator('.');
}

// Negative zero is not less than zero and gets N, while -1e-20 gets W although all its digits are
// zero. In SecondsNeverSixty 59.99999 seconds are cut to 59.999, where rounding would give 60. The
// 1e-12 degrees added to 2.81 seconds keep the angle just above that value, as a hair below it
// would be cut to 2.809.
INSTANTIATE_TEST_SUITE_P(
        Dms, FormatDmsCase,
        testing::Values(
                DmsCase {"BesselLatitude", '.', 0.8741327044436225, 'N', 'S', "N50°5'2.812''"},
                DmsCase {"BesselLongitude", '.', 0.2516373447031017, 'E', 'W', "E14°25'3.928''"},
                DmsCase {"Zero", '.', 0.0, 'N', 'S', "N0°0'0''"},
                DmsCase {"NegativeZeroGetsPositiveLetter", '.', -0.0, 'N', 'S', "N0°0'0''"},
                DmsCase {"TinyNegative", '.', -1e-20, 'E', 'W', "W0°0'0''"},
                DmsCase {"SecondsNeverSixty", '.', (1 + 59.0 / 60 + 59.99999 / 3600) * kDegree_rad,
                         'N', 'S', "N1°59'59.999''"},
                DmsCase {"SouthernLatitude", '.', -(33 + 51.0 / 60 + 59.669 / 3600) * kDegree_rad,
                         'N', 'S', "S33°51'59.669''"},
                DmsCase {"HundredthsWithoutTrailingZero", '.',
                         (10 + 2.81 / 3600 + 1e-12) * kDegree_rad, 'N', 'S', "N10°0'2.81''"},
                DmsCase {"CommaSeconds", ',', 0.8741327044436225, 'N', 'S', "N50°5'2,812''"}),
        [](const testing::TestParamInfo<DmsCase> &row) { return row.param.name; });

} // namespace
