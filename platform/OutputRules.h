// The two rules that turn results into the window's texts, which the batch
// converter writes its --dms angles by too. Both use the decimal separator
// in force at the moment of the call.
#pragma once

#include <string>

// Metres to the tenth, ties to even, without trailing zeros: "1043423.5",
// "6124605", "-332.9", never "-0". A tenfold value that does not fit a 32-bit
// signed integer is an invalid operation (EInvalidOp).
std::string FormatTenths(double value_m);

// Radians to a hemisphere letter, whole degrees, whole minutes and seconds
// in thousandths, each level truncated: "N50°5'2.812''". The letter is
// positiveLetter for an angle of at least 0, negativeLetter otherwise.
std::string FormatDms(double angle_rad, char positiveLetter, char negativeLetter);
