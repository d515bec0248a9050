// An angle given as degrees, minutes and seconds, each an independent signed
// real added with its own sign: degrees -50 with minutes 5 mean -49 deg 55'.
// The window reads its inputs with this rule and the batch converter its
// angles, so a point typed into either gives the same radians.
#pragma once

#include "FloatingPoint.h"

// sec / 3600 + (min / 60 + deg), in extended precision and in this order of
// additions.
Extended DmsToDegrees(Extended degrees, Extended minutes, Extended seconds);

// degrees * pi / 180 in extended precision, rounded once to a double; beyond
// the double range it is an overflow (EOverflow), a NaN an invalid
// operation (EInvalidOp).
double DegreesToRadians(Extended degrees);

// DegreesToRadians(DmsToDegrees(degrees, minutes, seconds)).
double DmsToRadians(Extended degrees, Extended minutes, Extended seconds);
