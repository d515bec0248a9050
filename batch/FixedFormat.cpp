#include "FixedFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

char *WriteWithToChars(char *out, double value, int decimals)
{
    const auto result =
            std::to_chars(out, out + kLongestFixed, value, std::chars_format::fixed, decimals);
    const std::string_view text(out, static_cast<std::size_t>(result.ptr - out));
    if (value < 0 && text.find_first_not_of("-0.") == std::string_view::npos) {
        std::memmove(out, out + 1, text.size() - 1);
        return result.ptr - 1;
    }
    return result.ptr;
}

// Writes the two digits of a number below 100 at out.
void WritePair(char *out, unsigned pair)
{
    std::memcpy(out, &kDigitPairs[2 * pair], 2);
}

// Writes the decimal digits of a number at out, count of them, leading
// zeros included, from the right: the divisions by constants compile to
// multiplications, cheaper in 32 bits where the number fits.
template<typename Unsigned> void WriteDigits(char *out, Unsigned number, int count)
{
    char *digit = out + count;
    for (; count >= 2; count -= 2) {
        digit -= 2;
        WritePair(digit, static_cast<unsigned>(number % 100));
        number /= 100;
    }
    if (count == 1)
        *--digit = static_cast<char>('0' + number);
}

int DigitCount(std::uint64_t number)
{
    int count = 1;
    for (std::uint64_t power = 10; count < 20 && number >= power; power *= 10)
        ++count;
    return count;
}

// The whole part and the decimals of units / 10^Decimals, rounded already:
// two numbers of their own, written independently of each other.
template<int Decimals> char *WriteUnits(char *out, std::uint64_t units)
{
    constexpr std::uint64_t kScale = [] {
        std::uint64_t scale = 1;
        for (int i = 0; i < Decimals; ++i)
            scale *= 10;
        return scale;
    }();
    const std::uint64_t whole = units / kScale;
    const int wholeDigits = DigitCount(whole);
    if (whole <= UINT32_MAX)
        WriteDigits(out, static_cast<std::uint32_t>(whole), wholeDigits);
    else
        WriteDigits(out, whole, wholeDigits);
    out += wholeDigits;
    if constexpr (Decimals > 0) {
        *out++ = '.';
        // Below 10^9, so in 32 bits.
        WriteDigits(out, static_cast<std::uint32_t>(units % kScale), Decimals);
        out += Decimals;
    }
    return out;
}

} // namespace

char *WriteFixed(char *out, double value, int decimals)
{
    const double scaled = std::fabs(value) * kScales[decimals];
    if (!(scaled < kFastLimit))
        return WriteWithToChars(out, value, decimals);

    auto units = static_cast<std::uint64_t>(scaled);             // truncates
    const double fraction = scaled - static_cast<double>(units); // exact below 2^52
    if (std::fabs(fraction - 0.5) <= kTieMargin)
        return WriteWithToChars(out, value, decimals);
    if (fraction > 0.5)
        ++units;
    if (value < 0 && units != 0) // a value that rounds to zero has no sign
        *out++ = '-';
    switch (decimals) {
    case 0:
        return WriteUnits<0>(out, units);
    case 1:
        return WriteUnits<1>(out, units);
    case 2:
        return WriteUnits<2>(out, units);
    case 3:
        return WriteUnits<3>(out, units);
    case 4:
        return WriteUnits<4>(out, units);
    case 5:
        return WriteUnits<5>(out, units);
    case 6:
        return WriteUnits<6>(out, units);
    case 7:
        return WriteUnits<7>(out, units);
    case 8:
        return WriteUnits<8>(out, units);
    default:
        break;
    }
    return WriteUnits<9>(out, units);
}

void AppendFixed(std::string &out, double value, int decimals)
{
    std::array<char, kLongestFixed> text;
    out.append(text.data(), WriteFixed(text.data(), value, decimals));
}

} // namespace batch
