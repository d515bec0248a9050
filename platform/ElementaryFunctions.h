// Sine, cosine, arctangent, logarithm, exponential and the hyperbolic
// functions built on them, the same bits on every system.
//
// The run-time libraries' functions differ between systems in the last bit
// for some arguments (glibc's atan and msvcrt's, for one), which is enough
// to move a printed result across a rounding boundary. These are the
// program's own: table look-up and short series evaluated with nothing but
// additions, multiplications and divisions, which round the same way
// everywhere: the leading parts in extended precision (64-bit significand,
// the x87 unit) and the series' small tails in double precision (the SSE2
// unit), never fused into one rounding. Each is accurate to a few
// units in the last place of the extended result, so the double that a
// caller stores is the correctly rounded one except where the exact value
// lies within about 2^-10 units of a double's last place of a rounding
// boundary.
//
// The rules of the arithmetic: sine and cosine take the argument as given,
// and give 0 for an argument of magnitude 2^63 or more (which the x87
// instructions leave unreduced); ln x is ln 2 * log2 x, that is
// k ln 2 + ln m for x = 2^k m; e^x is 2^(x log2 e), split into the nearest
// integer (ties to even) and a fraction of magnitude at most 1/2. Failures
// are those of FloatingPoint.h: the logarithm of zero divides by zero, of a
// negative number or a NaN is an invalid operation, and so is any function
// of a NaN or the sine of an infinity.
#pragma once

#include "FloatingPoint.h"

// Arguments of magnitude 2^63 or more have sine and cosine 0.
inline constexpr double kTrigArgumentLimit = 0x1p63;

// The extended value nearest to ln 2.
inline constexpr Extended kLn2 = 0x1.62e42fefa39ef358p-1L;

struct SineCosine
{
    double sine;
    double cosine;
};

struct ExtendedSineCosine
{
    Extended sine;
    Extended cosine;
};

ExtendedSineCosine ExtendedSinCos(Extended angle_rad);

// Sine and cosine rounded to doubles, as every caller stores them.
inline SineCosine SinCos(double angle_rad)
{
    const ExtendedSineCosine extended = ExtendedSinCos(angle_rad);
    return {static_cast<double>(extended.sine), static_cast<double>(extended.cosine)};
}

// The angle of (x, y) in [-pi, pi], with atan2's quadrants and signed zeros.
Extended ExtendedArctan2(Extended y, Extended x);

inline double Arctan2(Extended y, Extended x)
{
    return static_cast<double>(ExtendedArctan2(y, x));
}

// The principal arctangent, in (-pi/2, pi/2): the same bits as
// ExtendedArctan2(x, 1), without its division. An infinite argument gives
// +-pi/2.
Extended ExtendedArctan(Extended x);

// The same rounded to a double.
inline double Arctan(Extended x)
{
    return static_cast<double>(ExtendedArctan(x));
}

// The natural logarithm; of zero a division by zero, of a negative number an
// invalid operation; of +infinity +infinity.
Extended NaturalLog(Extended x);

// ln(1 + x), accurate to the last bit for x near 0.
Extended LogOnePlus(Extended x);

// e^x. A result beyond the double range is caught where it is stored.
Extended Exponential(Extended x);

// e^x - 1, accurate to the last bit for x near 0.
Extended ExpMinusOne(Extended x);

Extended HyperbolicSine(Extended x);
Extended HyperbolicCosine(Extended x);
Extended HyperbolicTangent(Extended x);
Extended InverseHyperbolicSine(Extended x);
// |x| = 1 divides by zero; |x| > 1 is an invalid operation.
Extended InverseHyperbolicTangent(Extended x);

// sqrt(x^2 + y^2), formed in extended precision, where the squares of
// doubles neither overflow nor lose bits that matter for the double result.
double Hypotenuse(double x, double y);
