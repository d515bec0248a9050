/*
 * Turns decimal text into extended reals and reals back into text. Reading gathers the mantissa's
 * digits and a power of ten and leaves the one rounding to the C library; writing prints 16
 * truncated digits, rounds them to 15 by hand and lays them out in fixed or scientific notation.
 * Both directions fetch the decimal separator once per call, so a change during a call cannot mix
 * two separators in one number.
 */
#include "NumberText.h"

#include "DecimalSeparator.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>

namespace {

// Exponent digits are taken only while the exponent read so far is below
// this; in "1E5000" the last zero is left over and makes the text invalid.
constexpr int kExponentDigitLimit = 500;

constexpr int kSignificantDigits = 15;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void RaiseNotANumber(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Sets a rounding mode for one scope and puts the previous one back.
class RoundingModeScope
{
public:
    explicit RoundingModeScope(int mode) : previous_(std::fegetround()) { std::fesetround(mode); }
    // Runs when an exception leaves the scope too, so a changed mode cannot leak into later
    // arithmetic.
    ~RoundingModeScope() { std::fesetround(previous_); }
    RoundingModeScope(const RoundingModeScope &) = delete;
    RoundingModeScope &operator=(const RoundingModeScope &) = delete;

private:
    int previous_;
};

} // namespace

Extended ParseReal(std::string_view text)
{
    const char separator = DecimalSeparator();
    const std::size_t length = text.size();
    std::size_t i = 0;

    while (i < length && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa's digits without leading zeros, and how many of them
    // stand after the separator.
    std::string digits;
    long long fractionDigits = 0;
    bool mantissaSeen = false;
    while (i < length && IsDigit(text[i])) {
        if (!digits.empty() || text[i] != '0')
            digits.push_back(text[i]);
        mantissaSeen = true;
        ++i;
    }
    if (i < length && text[i] == separator) {
        mantissaSeen = true;
        ++i;
        while (i < length && IsDigit(text[i])) {
            if (!digits.empty() || text[i] != '0')
                digits.push_back(text[i]);
            // Counts the leading zeros that are not stored as well: "0.05" keeps only the digit 5
            // but has two fraction digits, so the scale becomes -2.
            ++fractionDigits;
            ++i;
        }
    }
    if (!mantissaSeen)
        RaiseNotANumber(text);

    int exponent = 0;
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // The limit also bounds the value: 499 can take one more digit, giving at most 4999, so
        // the int cannot overflow.
        while (i < length && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    while (i < length && text[i] == ' ')
        ++i;
    // Whatever the grammar did not consume, such as a second separator or a digit after a blank,
    // makes the text invalid.
    if (i != length)
        RaiseNotANumber(text);

    Extended value = 0;
    if (!digits.empty()) {
        // The digits as an integer scaled by a power of ten, rounded once by
        // the C library's exact conversion.
        const long long scale = exponent - fractionDigits;
        // For "1.5E3" this builds "15e2". It holds no separator, so strtold reads it alike in
        // every C locale.
        const std::string normalized = digits + "e" + std::to_string(scale);
        value = std::strtold(normalized.c_str(), nullptr);
        if (std::isinf(value))
            RaiseNotANumber(text);
    }
    // The sign comes last, so "-0" yields a negative zero, which FormatReal prints as "0".
    return negative ? -value : value;
}

std::string FormatReal(Extended value)
{
    if (value == 0)
        return "0";
    // NaN and infinity print no digits, so they must return before the fixed offsets below are
    // used.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // The first 16 significant digits, truncated: the 16th tells whether the
    // remainder beyond 15 digits is at least one half.
    char scientific[64];
    {
        RoundingModeScope truncate(FE_TOWARDZERO);
        // Rounding to nearest here could turn a 16th digit 4 followed by nines into a 5, and the
        // value would then be rounded up twice. The absolute value keeps a minus sign from
        // shifting the offsets.
        std::snprintf(scientific, sizeof scientific, "%.*Le", kSignificantDigits, std::fabs(value));
    }
    // In the printed text, index 0 is the first digit, 1 the radix character, 2 to 15 the next 14
    // digits, 16 the deciding digit, 17 the "e" and 18 the exponent's sign.
    std::string digits;
    digits.push_back(scientific[0]);
    digits.append(scientific + 2, kSignificantDigits - 1);
    const bool roundUp = scientific[kSignificantDigits + 1] >= '5';
    int decimalExponent = std::atoi(scientific + kSignificantDigits + 3);

    if (roundUp) {
        int position = kSignificantDigits - 1;
        while (position >= 0 && digits[position] == '9') {
            digits[position] = '0';
            --position;
        }
        if (position >= 0) {
            ++digits[position];
        } else {
            // All 15 digits were 9 and are now 0: 9.999999999999996 becomes a 1 followed by zeros
            // with exponent 1, printed as "10".
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimalExponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const char separator = DecimalSeparator();
    std::string text = value < 0 ? "-" : "";
    const int digitCount = static_cast<int>(digits.size());
    if (decimalExponent >= -4 && decimalExponent <= 14) {
        if (decimalExponent < 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-decimalExponent - 1), '0');
            text += digits;
        } else {
            // 254.9 has exponent 2, so three of its four digits stand before the separator; 100 is
            // down to the digit 1 and gets two zeros back.
            const int integerDigits = decimalExponent + 1;
            if (digitCount <= integerDigits) {
                text += digits;
                text.append(static_cast<std::size_t>(integerDigits - digitCount), '0');
            } else {
                text.append(digits, 0, static_cast<std::size_t>(integerDigits));
                text += separator;
                text.append(digits, static_cast<std::size_t>(integerDigits));
            }
        }
    } else {
        text += digits[0];
        if (digitCount > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        if (decimalExponent < 0)
            text += '-';
        text += std::to_string(std::abs(decimalExponent));
    }
    return text;
}
