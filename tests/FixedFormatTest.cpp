// Numbers written with fixed decimals: hand-worked cases, and agreement with
// std::to_chars over many values, including ties and values too large for
// the quick path.
#include "FixedFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct FixedCase
{
    const char *name;
    double value;
    int decimals;
    const char *text;
};

void PrintTo(const FixedCase &c, std::ostream *os)
{
    *os << c.name;
}

class FixedText : public testing::TestWithParam<FixedCase>
{
};

TEST_P(FixedText, IsWrittenAsWorkedOut)
{
    const FixedCase &c = GetParam();
    std::string text = "prefix ";
    batch::AppendFixed(text, c.value, c.decimals);
    EXPECT_EQ(text, std::string("prefix ") + c.text);
}

// The binary value decides a tie: 0.125 is exact and goes to the even
// digit, 2.675 is stored just below 2.675; 1e22 is exact in binary.
INSTANTIATE_TEST_SUITE_P(
        Cases, FixedText,
        testing::Values(FixedCase {"Latitude", 50.0841146990, 9, "50.084114699"},
                        FixedCase {"NegativeLongitude", -0.0022313854, 9, "-0.002231385"},
                        FixedCase {"Metres", 1043423.4754, 3, "1043423.475"},
                        FixedCase {"NegativeMetres", -44.7954, 3, "-44.795"},
                        FixedCase {"RoundsUpThroughNines", 9.99951, 3, "10.000"},
                        FixedCase {"PadsTheFraction", 0.000000007, 9, "0.000000007"},
                        FixedCase {"Zero", 0, 3, "0.000"},
                        FixedCase {"NegativeZero", -0.0, 3, "0.000"},
                        FixedCase {"TinyNegativeLosesItsSign", -0.0004, 3, "0.000"},
                        FixedCase {"ExactTieToEven", 0.125, 2, "0.12"},
                        FixedCase {"ExactTieToEvenUp", 0.375, 2, "0.38"},
                        FixedCase {"JustBelowATie", 2.675, 2, "2.67"},
                        FixedCase {"NoDecimals", 2.5, 0, "2"},
                        FixedCase {"Large", 1e20, 3, "100000000000000000000.000"},
                        FixedCase {"ExactLargePowerOfTen", -1e22, 1, "-10000000000000000000000.0"}),
        [](const testing::TestParamInfo<FixedCase> &row) { return row.param.name; });

std::string WithToChars(double value, int decimals)
{
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// A deterministic sweep over magnitudes from 1e-6 to 1e14 and both signs,
// every value written with 3 and 9 decimals; values that round to zero are
// left to the cases above.
TEST(FixedText, AgreesWithToCharsOverASweep)
{
    std::uint64_t state = 12345;
    int compared = 0;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) * 0x1p-53;
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, -6 + 20 * unit);
        for (const int decimals : {3, 9}) {
            const std::string expected = WithToChars(value, decimals);
            if (expected.find_first_not_of("-0.") == std::string::npos)
                continue;
            std::string text;
            batch::AppendFixed(text, value, decimals);
            ASSERT_EQ(text, expected) << "value " << value;
            ++compared;
        }
    }
    EXPECT_GT(compared, 150000);
}

// Halves of the last decimal, where the quick path must hand over.
TEST(FixedText, AgreesWithToCharsAtTies)
{
    for (int units = 0; units < 100000; ++units) {
        const double value = (units + 0.5) / 1000;
        std::string text;
        batch::AppendFixed(text, value, 3);
        ASSERT_EQ(text, WithToChars(value, 3)) << "value " << value;
    }
}

// Every count of decimals, over the values the quick path writes and those
// it hands over: random magnitudes from 1e-10 to beyond its limit, halves
// of the last decimal, values next to them and next to powers of ten,
// where a carry runs through every digit, and values that round to zero.
TEST(FixedText, AgreesWithToCharsForEveryCountOfDecimals)
{
    std::uint64_t state = 20240501;
    const auto random = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * 0x1p-53;
    };
    const auto check = [](double value, int decimals) {
        std::string expected = WithToChars(value, decimals);
        if (expected.starts_with('-') && expected.find_first_not_of("-0.") == std::string::npos)
            expected.erase(0, 1);
        std::string text = "prefix ";
        batch::AppendFixed(text, value, decimals);
        ASSERT_EQ(text, "prefix " + expected) << "value " << value << ", decimals " << decimals;
        std::array<char, batch::kLongestFixed> written;
        char *const end = batch::WriteFixed(written.data(), value, decimals);
        ASSERT_EQ(std::string(written.data(), end), expected)
                << "value " << value << ", decimals " << decimals;
    };
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (int i = 0; i < 100000; ++i) {
            const double sign = i % 2 ? -1 : 1;
            const double value = sign * std::pow(10.0, -10 + 24 * random());
            ASSERT_NO_FATAL_FAILURE(check(value, decimals));
            const double units = std::floor(std::pow(10.0, 13 * random()));
            const double tie = sign * (units + 0.5) / scale;
            ASSERT_NO_FATAL_FAILURE(check(tie, decimals));
            ASSERT_NO_FATAL_FAILURE(check(std::nextafter(tie, 0.0), decimals));
            ASSERT_NO_FATAL_FAILURE(check(std::nextafter(tie, 2 * tie), decimals));
        }
        for (double power = 1; power < 1e17; power *= 10) {
            for (const double value : {power, power - 0.5 / scale, power - 0.4 / scale}) {
                ASSERT_NO_FATAL_FAILURE(check(value, decimals));
                ASSERT_NO_FATAL_FAILURE(check(-value, decimals));
                ASSERT_NO_FATAL_FAILURE(check(std::nextafter(value, 0.0), decimals));
                ASSERT_NO_FATAL_FAILURE(check(std::nextafter(value, 2 * value), decimals));
            }
        }
        const double limit = 0x1p40 / scale; // where the quick path ends
        for (const double value :
             {limit, std::nextafter(limit, 0.0), std::nextafter(limit, 1e300), 0.0, -0.0,
              0.49 / scale, -0.49 / scale, -0.5 / scale, -0.51 / scale,
              std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
              std::numeric_limits<double>::denorm_min(),
              -std::numeric_limits<double>::denorm_min()})
            ASSERT_NO_FATAL_FAILURE(check(value, decimals));
    }
}

} // namespace
