#include "DecimalNumber.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace batch {

namespace {

// Every integer of this many digits is exact in extended precision.
constexpr int kExactDigits = std::numeric_limits<Extended>::digits10;
// 10^k is exact in extended precision up to this k: 5^27 < 2^64 (5^22 <
// 2^53 where extended precision is plain double).
constexpr int kExactPowers = std::numeric_limits<Extended>::digits >= 64 ? 27 : 22;

constexpr std::array<Extended, 28> kPowersOfTen = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                   1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                   1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                                   1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Decimal exponents beyond these are certainly outside the extended range
// (about 1.2e4932 down to 3.6e-4951 with gradual underflow); between them
// strtold decides.
constexpr int kSurelyInfinite = std::numeric_limits<Extended>::max_exponent10 + 2;
constexpr int kSurelyZero = std::numeric_limits<Extended>::min_exponent10 - 30;
// An exponent written in a field is held up to this size; a longer one is
// far outside the range anyway.
constexpr int kExponentCap = 1000000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c, bool decimalComma)
{
    return c == '.' || (decimalComma && c == ',');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A decimal read as digits times a power of ten.
struct DecimalDigits
{
    std::uint64_t significand = 0; // its first kExactDigits significant digits
    int exponent = 0;              // the power of ten that scales the significand
    bool exact = true;             // no non-zero digit was dropped
};

// How many decimal digits a positive integer has.
int DigitCount(std::uint64_t value)
{
    int count = 0;
    for (; value > 0; value /= 10)
        ++count;
    return count;
}

// The value of text, which holds the decimal that digits describe: exact
// or once rounded in extended precision.
Extended ValueOf(const DecimalDigits &digits, std::string_view text)
{
    if (digits.significand == 0)
        return 0;
    if (digits.exact && digits.exponent >= 0 && digits.exponent <= kExactPowers)
        return static_cast<Extended>(digits.significand) * kPowersOfTen[digits.exponent];
    if (digits.exact && digits.exponent < 0 && -digits.exponent <= kExactPowers)
        return static_cast<Extended>(digits.significand) / kPowersOfTen[-digits.exponent];

    const int magnitude = digits.exponent + DigitCount(digits.significand);
    if (magnitude > kSurelyInfinite)
        return std::numeric_limits<Extended>::infinity();
    if (magnitude < kSurelyZero)
        return 0;
    std::string normalized(text);
    for (char &c : normalized) {
        if (c == ',')
            c = '.';
    }
    // strtold rather than std::from_chars, which mingw-w64's library reads
    // only to double precision; strtold rounds once to extended precision on
    // every system here. It reads the "C" locale's ".", which the program
    // never leaves.
    errno = 0;
    const Extended value = std::strtold(normalized.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return magnitude > 0 ? std::numeric_limits<Extended>::infinity() : 0;
    return value;
}

// The digits of a decimal of more than kExactDigits digits, integerDigits
// of them before the separator and fractionDigits after it: beyond the
// exact digits an integer digit scales by ten and a fraction digit is
// dropped, and a non-zero one dropped makes the value inexact; a leading
// zero adds nothing.
DecimalDigits LongDigits(std::string_view text, std::size_t integerDigits,
                         std::size_t fractionDigits)
{
    DecimalDigits digits;
    int kept = 0;
    const auto take = [&digits, &kept](char c, int fraction) {
        const int digit = c - '0';
        if (kept < kExactDigits && (kept > 0 || digit != 0)) {
            digits.significand = digits.significand * 10 + static_cast<std::uint64_t>(digit);
            ++kept;
            digits.exponent -= fraction;
        } else if (kept < kExactDigits) {
            digits.exponent -= fraction;
        } else {
            digits.exponent += 1 - fraction;
            digits.exact = digits.exact && digit == 0;
        }
    };
    for (std::size_t i = 0; i < integerDigits; ++i)
        take(text[i], 0);
    for (std::size_t i = 0; i < fractionDigits; ++i)
        take(text[integerDigits + 1 + i], 1);
    return digits;
}

// Reads digits, separator and digits from the start of text into digits;
// returns the bytes read, 0 when there is no digit.
std::size_t Scan(std::string_view text, bool decimalComma, DecimalDigits &digits, bool &hasFraction)
{
    // Every digit goes into one integer; with kExactDigits or fewer in all,
    // the common case, none is dropped and that integer is the significand,
    // which leading zeros do not change. With more, it has overflowed and
    // LongDigits reads them again.
    std::uint64_t all = 0;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && IsDigit(text[i]))
        all = all * 10 + static_cast<std::uint64_t>(text[i++] - '0');
    const std::size_t integerDigits = i;
    std::size_t fractionDigits = 0;
    if (i < size && IsSeparator(text[i], decimalComma)) {
        std::size_t j = i + 1;
        while (j < size && IsDigit(text[j]))
            all = all * 10 + static_cast<std::uint64_t>(text[j++] - '0');
        fractionDigits = j - i - 1;
        if (fractionDigits > 0)
            i = j; // "5." is the number 5 followed by a separator
    }
    hasFraction = fractionDigits > 0;
    if (integerDigits == 0 && !hasFraction)
        return 0;
    if (integerDigits + fractionDigits <= static_cast<std::size_t>(kExactDigits))
        digits = {all, -static_cast<int>(fractionDigits), true};
    else
        digits = LongDigits(text, integerDigits, fractionDigits);
    return i;
}

} // namespace

std::optional<ScannedDecimal> ScanDecimal(std::string_view text, bool decimalComma)
{
    DecimalDigits digits;
    bool hasFraction = false;
    const std::size_t length = Scan(text, decimalComma, digits, hasFraction);
    if (length == 0)
        return std::nullopt;
    return ScannedDecimal {ValueOf(digits, text.substr(0, length)), length, hasFraction};
}

std::optional<Extended> ReadNumberField(std::string_view field, bool decimalComma)
{
    std::size_t i = 0;
    while (i < field.size() && IsBlank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';

    const std::string_view text = field.substr(i);
    DecimalDigits digits;
    bool hasFraction = false;
    std::size_t end = Scan(text, decimalComma, digits, hasFraction);
    if (end == 0)
        return std::nullopt;

    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponentNegative = text[j++] == '-';
        const std::size_t exponentStart = j;
        int written = 0;
        while (j < text.size() && IsDigit(text[j])) {
            if (written < kExponentCap)
                written = written * 10 + (text[j] - '0');
            ++j;
        }
        if (j == exponentStart)
            return std::nullopt;
        digits.exponent += exponentNegative ? -written : written;
        end = j;
    }
    const std::string_view number = text.substr(0, end);

    while (end < text.size() && IsBlank(text[end]))
        ++end;
    if (end != text.size())
        return std::nullopt;
    const Extended value = ValueOf(digits, number);
    return negative ? -value : value;
}

} // namespace batch
