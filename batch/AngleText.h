// Latitudes and longitudes as people write them in coordinate files:
// decimal degrees with a sign or a hemisphere letter ("50.0833", "-14.5",
// "50.0833N"), degrees with minutes and seconds marked or separated by
// blanks ("50°5'0\"N", "50 5 0 N", "N50°5'2.812''", as the window writes
// them), with "." or, where the columns are not split at commas, "," as the
// decimal separator.
//
// The grammar of one angle: a hemisphere letter, or a sign, then one to
// three numbers (degrees, minutes, seconds), then the hemisphere letter if
// none came first. A number takes the unit of its mark, or without one the
// unit after the previous number's; units only grow, and only the last
// number may have decimals. Marks: degrees "°" (UTF-8, or the single byte of
// Windows-1250 and Latin-1) or "º"; minutes "'", "′" or "’"; seconds "''",
// "\"", "″" or "”". Blanks may stand between the parts.
//
// The value is the window's: (seconds / 3600 + (minutes / 60 + degrees)) *
// pi / 180 in extended precision, rounded once to a double, negated for a
// minus sign or for S or W, so a point in a file and the same point typed
// into the window are the same radians.
#pragma once

#include "FieldError.h"

#include <string>
#include <string_view>

namespace batch {

enum class Axis { Latitude, Longitude };

enum class AngleProblem {
    None,
    NotAnAngle,      // the text is not in the grammar
    WrongHemisphere, // E or W for a latitude, N or S for a longitude
    SixtyOrMore,     // minutes or seconds of 60 or more
    RoundsToSixty, // minutes or seconds below 60 as written, 60 once read (59.99999999999999999999)
    BeyondRange,   // beyond 90 degrees of latitude or 180 of longitude
};

// Where an angle's hemisphere letter stands.
enum class LetterPlace { None, Before, After };

struct Angle
{
    double value_rad = 0;
    AngleProblem problem = AngleProblem::None;
    // How it is written, for comparing a line's two angles: which of
    // degrees (1), minutes (2) and seconds (4) it has, and its letter.
    unsigned units = 0;
    LetterPlace letter = LetterPlace::None;
};

// The angle that makes up the whole text, blanks around it allowed.
Angle ReadAngle(std::string_view text, Axis axis, bool decimalComma);

// Whether text may hold a hemisphere letter or a unit mark: only such an
// angle may span blanks in a line whose columns are split at blanks. True
// for every text that does, and for some others with bytes that can start
// a mark, which then do not read as such an angle: a quick test, not an
// exact one.
bool MayHaveAngleMarks(std::string_view text);

// The error column's message for a problem, in the user's language:
// "latitude '91' is beyond 90 degrees".
FieldError AngleProblemError(AngleProblem problem, Axis axis, std::string_view text);
std::string AngleProblemMessage(AngleProblem problem, Axis axis, std::string_view text);

} // namespace batch
