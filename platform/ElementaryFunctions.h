// Sine, cosine, arctangent, logarithm, exponential and the hyperbolic
// functions built on them, the same bits on every system.
//
// The run-time libraries' functions differ between systems in the last bit
// for some arguments (glibc's atan and msvcrt's, for one), which is enough
// to move a printed result across a rounding boundary. These are the
// program's own: table look-up and short series in double precision,
// evaluated with nothing but additions, multiplications and divisions
// (the SSE2 unit's, never fused into one rounding), which round the same
// way everywhere. The tables hold each value as two doubles, so a result
// carries little more than the rounding of its last addition: within about
// one unit in its last place, and most often the correctly rounded double.
//
// The rules of the arithmetic: sine and cosine take the argument as given,
// and give 0 for an argument of magnitude 2^63 or more (which the x87
// instructions leave unreduced); ln x is ln 2 * log2 x, that is
// k ln 2 + ln m for x = 2^k m; e^x is 2^(x log2 e), split into the nearest
// integer (ties to even) and a fraction of magnitude at most about 1/2.
// Failures are those of FloatingPoint.h: the logarithm of zero divides by
// zero, of a negative number or a NaN is an invalid operation, and so is any
// function of a NaN or the sine of an infinity.
#pragma once

#include "FloatingPoint.h"

#include <cmath>

// Arguments of magnitude 2^63 or more have sine and cosine 0.
inline constexpr double kTrigArgumentLimit = 0x1p63;

struct SineCosine
{
    double sine;
    double cosine;
};

SineCosine SinCos(double angle_rad);

// The angle of (x, y) in [-pi, pi], with atan2's quadrants and signed zeros.
double Arctan2(double y, double x);

// The principal arctangent, in (-pi/2, pi/2); an infinite argument gives
// +-pi/2.
double Arctan(double x);

// The natural logarithm; of zero a division by zero, of a negative number an
// invalid operation; of +infinity +infinity.
double NaturalLog(double x);

// ln(1 + x), accurate to the last bit for x near 0.
double LogOnePlus(double x);

// e^x; beyond the double range +infinity, which is caught where it is used;
// e^+infinity is an overflow.
double Exponential(double x);

// e^x - 1, accurate to the last bit for x near 0.
double ExpMinusOne(double x);

double HyperbolicSine(double x);
double HyperbolicCosine(double x);
double HyperbolicTangent(double x);
double InverseHyperbolicSine(double x);
// |x| = 1 divides by zero; |x| > 1 is an invalid operation.
double InverseHyperbolicTangent(double x);

// sqrt(x^2 + y^2) by scaling, without overflow or underflow of the
// squares; a NaN is an invalid operation, a result beyond the double range
// an overflow.
double ScaledHypotenuse(double x, double y);

// sqrt(x^2 + y^2): directly where the sum of the squares lies well inside
// the normal range (then a square too small to be held exactly is also
// too small to count), otherwise by scaling.
inline double Hypotenuse(double x, double y)
{
    const double squares = x * x + y * y;
    constexpr double kSmallestDirect = 0x1p-900, kLargestDirect = 0x1p900;
    if (squares >= kSmallestDirect && squares <= kLargestDirect)
        return std::sqrt(squares);
    return ScaledHypotenuse(x, y);
}
