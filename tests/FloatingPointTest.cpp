// The checked floating-point steps raise the failure of each kind exactly at
// its boundary.
#include "FloatingPoint.h"
#include "ElementaryFunctions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();

// The arguments are long double so that values between the largest double and the next power of
// two can be told apart. The threshold is a tie, and rounding to even takes it up to 2^1024, which
// no finite double holds.
TEST(StoreDouble, OverflowsFromHalfAnUlpAboveTheLargestDouble)
{
    EXPECT_EQ(StoreDouble(kMaxDouble), kMaxDouble);
    EXPECT_EQ(StoreDouble(std::nextafter(kDoubleOverflowThreshold, 0.0L)), kMaxDouble);
    EXPECT_THROW(StoreDouble(kDoubleOverflowThreshold), EOverflow);
    EXPECT_THROW(StoreDouble(-1e400L), EOverflow);
    EXPECT_THROW(StoreDouble(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    // Underflow is silent.
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
}

TEST(CheckedOperations, RaiseTheirKinds)
{
    // A zero divisor is a division by zero only for a nonzero dividend; 0/0 has no value at all
    // and is an invalid operation.
    EXPECT_THROW(Divide(1, 0), EZeroDivide);
    EXPECT_THROW(Divide(-1, 0), EZeroDivide);
    EXPECT_THROW(Divide(0, 0), EInvalidOp);
    EXPECT_EQ(Divide(1, 4), 0.25);
    EXPECT_THROW(SquareRoot(-1e-300), EInvalidOp);
    EXPECT_EQ(SquareRoot(0), 0);
    // The logarithm has a pole at zero, so it fails as a division by zero, while a negative
    // argument is invalid.
    EXPECT_THROW(NaturalLog(0), EZeroDivide);
    EXPECT_THROW(NaturalLog(-1), EInvalidOp);
    EXPECT_EQ(NaturalLog(1), 0);
    EXPECT_THROW(CheckedDouble(std::numeric_limits<double>::infinity()), EOverflow);
    EXPECT_THROW(CheckedDouble(-std::numeric_limits<double>::infinity()), EOverflow);
    EXPECT_THROW(CheckedDouble(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    // The smallest subnormal passes unchanged: only infinities and NaN count as failures.
    EXPECT_EQ(CheckedDouble(-0x1p-1074), -0x1p-1074);
}

TEST(CheckedOperations, MessagesNameTheKind)
{
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
}

struct IntegerCase
{
    long double value;
    int rounded;
    int truncated;
};

TEST(IntegerConversion, RoundsToEvenAndTruncatesTowardZero)
{
    // -2147483648.5 is a tie whose even neighbour is the lowest int, so it still fits although the
    // value itself lies below the range.
    for (const IntegerCase &c :
         {IntegerCase {2.5L, 2, 2}, IntegerCase {3.5L, 4, 3}, IntegerCase {-2.5L, -2, -2},
          IntegerCase {-2.9L, -3, -2}, IntegerCase {2147483647.4L, 2147483647, 2147483647},
          IntegerCase {-2147483648.5L, -2147483648, -2147483648}}) {
        EXPECT_EQ(RoundToInt32(c.value), c.rounded) << double(c.value);
        EXPECT_EQ(TruncToInt32(c.value), c.truncated) << double(c.value);
    }
    // The range applies to the rounded result: this tie goes to the even 2147483648, one too many,
    // while truncating 2147483647.9 below drops the fraction and fits.
    EXPECT_THROW(RoundToInt32(2147483647.5L), EInvalidOp);
    EXPECT_THROW(RoundToInt32(-2147483648.6L), EInvalidOp);
    EXPECT_THROW(TruncToInt32(2147483648.0L), EInvalidOp);
    EXPECT_EQ(TruncToInt32(2147483647.9L), 2147483647);
    EXPECT_THROW(TruncToInt32(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

TEST(FloatingPointFailureGuard, RestoresTheSettingsOnlyAfterAFailure)
{
    // Upward rounding differs from the usual mode, so a guard that reset the settings without a
    // failure would show.
    std::fesetround(FE_UPWARD);
    {
        FloatingPointFailureGuard guard;
    }
    EXPECT_EQ(std::fegetround(), FE_UPWARD);

    try {
        FloatingPointFailureGuard guard;
        RaiseOverflow();
    } catch (const EOverflow &) {
    }
    // After the failure the mode is to nearest, not the upward mode in force when the guard was
    // made.
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

} // namespace
