// Decimal numbers of an input line, read to extended precision and rounded
// once, as the window reads the numbers typed into it: the same text gives
// the same value in both programs, whatever follows from it.
//
// Up to 18 significant digits, the common case, are read by hand: the
// digits form an integer that extended precision holds exactly, and one
// multiplication or division by an exact power of ten rounds it. Longer
// texts and exponents go to std::from_chars. Neither depends on the locale.
#pragma once

#include "FloatingPoint.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace batch {

struct ScannedDecimal
{
    Extended value;
    std::size_t length; // bytes read
    bool hasFraction;   // a decimal separator was read
};

// Reads the unsigned decimal at the start of text: digits, optionally a
// decimal separator and more digits, at least one digit in all; no sign, no
// exponent. The separator is "." and, when decimalComma is set, also ",".
// Nothing when the text does not start with such a number.
std::optional<ScannedDecimal> ScanDecimal(std::string_view text, bool decimalComma);

// The number that makes up a whole field: blanks, an optional sign, an
// unsigned decimal as ScanDecimal reads it, an optional exponent ("e" or
// "E", an optional sign, digits), blanks. Nothing for any other text; a
// value beyond the extended range is an infinity, one below it zero.
std::optional<Extended> ReadNumberField(std::string_view field, bool decimalComma);

} // namespace batch
