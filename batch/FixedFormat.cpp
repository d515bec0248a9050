#include "FixedFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace batch {

namespace {

constexpr std::array<double, 10> kScales = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

constexpr std::string_view kDigitPairs = "00010203040506070809"
                                         "10111213141516171819"
                                         "20212223242526272829"
                                         "30313233343536373839"
                                         "40414243444546474849"
                                         "50515253545556575859"
                                         "60616263646566676869"
                                         "70717273747576777879"
                                         "80818283848586878889"
                                         "90919293949596979899";

// Below 2^40 a double's unit in the last place is at most 2^-12, so the
// rounded product value * 10^decimals lies within 2^-13 of the exact one.
// Where its fraction is farther than 2^-12 from one half, the exact
// product rounds to the same integer.
constexpr double kFastLimit = 0x1p40;
constexpr double kTieMargin = 0x1p-12;

void AppendWithToChars(std::string &out, double value, int decimals)
{
    std::array<char, 400> buffer; // the longest double in fixed notation has 309 digits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    if (value < 0 && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    out += text;
}

} // namespace

void AppendFixed(std::string &out, double value, int decimals)
{
    const double scaled = std::fabs(value) * kScales[decimals];
    if (!(scaled < kFastLimit)) {
        AppendWithToChars(out, value, decimals);
        return;
    }

    auto units = static_cast<std::uint64_t>(scaled);             // truncates
    const double fraction = scaled - static_cast<double>(units); // exact below 2^52
    if (std::fabs(fraction - 0.5) <= kTieMargin) {
        AppendWithToChars(out, value, decimals);
        return;
    }
    if (fraction > 0.5)
        ++units;
    const bool roundsToZero = units == 0;

    // The digits from the right, two at a time, in a small buffer appended
    // at once; the divisions by constants compile to multiplications.
    std::array<char, 32> buffer;
    char *const end = buffer.data() + buffer.size();
    char *first = end;
    const auto writePair = [&first](std::uint64_t pair) {
        *--first = kDigitPairs[2 * pair + 1];
        *--first = kDigitPairs[2 * pair];
    };
    int fractionLeft = decimals;
    for (; fractionLeft >= 2; fractionLeft -= 2) {
        writePair(units % 100);
        units /= 100;
    }
    if (fractionLeft == 1) {
        *--first = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0)
        *--first = '.';
    for (; units >= 100; units /= 100)
        writePair(units % 100);
    if (units >= 10)
        writePair(units);
    else
        *--first = static_cast<char>('0' + units);
    if (value < 0 && !roundsToZero)
        *--first = '-';
    out.append(first, end);
}

} // namespace batch
