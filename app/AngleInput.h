// An angle typed as degrees, minutes and seconds, each an independent signed
// real added with its own sign: degrees -50 with minutes 5 mean -49 deg 55'.
#pragma once

#include "FloatingPoint.h"

// (sec / 3600 + (min / 60 + deg)) * pi / 180 in extended precision, rounded
// to a double; beyond the double range it is an overflow (EOverflow).
double DmsToRadians(Extended degrees, Extended minutes, Extended seconds);
