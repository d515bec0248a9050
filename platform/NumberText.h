// Number texts: the window's only ways of turning texts into reals and back.
// Both use the decimal separator in force at the moment of the call.
#pragma once

#include "FloatingPoint.h"

#include <string>
#include <string_view>

// Reads a real from text. The grammar, in this order: blanks (spaces only),
// at most one sign, digits with an optional decimal separator and more
// digits (at least one digit or the separator), an optional exponent ("E" or
// "e", at most one sign, digits taken only while the exponent read so far is
// below 500, none meaning 0), blanks, and nothing else. The value is the
// number written, rounded once to extended precision; a value beyond the
// extended range is invalid, one below it underflows quietly. An invalid text
// raises EConvertError naming the whole text as given.
Extended ParseReal(std::string_view text);

// The general format with 15 significant digits: the value rounded to 15
// digits with a remainder of one half or more rounding up, trailing zeros
// dropped, in fixed notation for decimal exponents -4 to 14 ("254.9",
// "0.0001") and in scientific notation otherwise ("1E15", "1.5E-7").
std::string FormatReal(Extended value);
