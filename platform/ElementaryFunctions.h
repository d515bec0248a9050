// Sine, cosine, arctangent, logarithm, exponential and the hyperbolic
// functions built on them, the same instructions on every system.
//
// Each evaluates in extended precision through the x87 instructions of
// X87Instructions.h, the way the program's platform always has: ln x as
// ln 2 * log2 x, e^x as 2^(x log2 e) split into the nearest integer (ties to
// even) and a fraction of magnitude at most 1/2, sine and cosine of the
// argument as given, 0 for an argument of magnitude 2^63 or more, which the
// instructions leave unreduced. Failures are those of FloatingPoint.h:
// the logarithm of zero divides by zero, of a negative number or a NaN is an
// invalid operation, and so is any function of a NaN.
#pragma once

#include "FloatingPoint.h"
#include "X87Instructions.h"

#include <cmath>

// The extended values nearest to ln 2 and log2 e, as FLDLN2 and FLDL2E load
// them under rounding to nearest.
inline constexpr Extended kLn2 = 0.693147180559945309417232121458176568075500L;
inline constexpr Extended kLog2E = 1.442695040888963407359924681001892137426646L;

// Arguments of magnitude 2^63 or more have sine and cosine 0: the x87
// instructions leave them unreduced.
inline constexpr double kTrigArgumentLimit = 0x1p63;

// FYL2XP1 takes arguments below 1 - sqrt(2)/2 in magnitude.
inline constexpr Extended kLogOnePlusLimit = 0.29289321881345247559915563789515096L;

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

inline ExtendedSineCosine ExtendedSinCos(Extended angle_rad)
{
    if (std::isnan(angle_rad) || std::isinf(angle_rad))
        RaiseInvalidOp();
    if (std::fabs(angle_rad) >= kTrigArgumentLimit)
        return {0, 0};
    ExtendedSineCosine result;
    x87::SineCosine(angle_rad, result.sine, result.cosine);
    return result;
}

// Sine and cosine rounded to doubles, as every caller stores them.
inline SineCosine SinCos(double angle_rad)
{
    const ExtendedSineCosine extended = ExtendedSinCos(angle_rad);
    return {static_cast<double>(extended.sine), static_cast<double>(extended.cosine)};
}

// The angle of (x, y) in [-pi, pi], with atan2's quadrants and signed
// zeros, rounded to a double.
inline double Arctan2(Extended y, Extended x)
{
    if (std::isnan(y) || std::isnan(x))
        RaiseInvalidOp();
    return static_cast<double>(x87::Arctangent2(y, x));
}

// The principal arctangent, in (-pi/2, pi/2), of the extended argument,
// rounded to a double. An infinite argument gives +-pi/2.
inline double Arctan(Extended x)
{
    return Arctan2(x, 1);
}

// The natural logarithm; of zero a division by zero, of a negative number an
// invalid operation.
inline Extended NaturalLog(Extended x)
{
    if (std::isnan(x) || x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    return x87::TimesLog2(kLn2, x);
}

// ln(1 + x), accurate to the last bit for x near 0.
inline Extended LogOnePlus(Extended x)
{
    if (std::fabs(x) < kLogOnePlusLimit)
        return x87::TimesLog2OnePlus(kLn2, x);
    return NaturalLog(1 + x);
}

// e^x. A result beyond the double range is caught where it is stored.
inline Extended Exponential(Extended x)
{
    if (std::isnan(x))
        RaiseInvalidOp();
    if (std::isinf(x)) {
        if (x > 0)
            RaiseOverflow();
        return 0;
    }
    const Extended power = x * kLog2E;
    const Extended whole = x87::RoundToIntegral(power);
    return x87::Scale(x87::Exp2MinusOne(power - whole) + 1, whole);
}

// e^x - 1, accurate to the last bit for x near 0.
inline Extended ExpMinusOne(Extended x)
{
    const Extended power = x * kLog2E;
    if (std::fabs(power) <= 0.5L)
        return x87::Exp2MinusOne(power);
    return Exponential(x) - 1;
}

// sinh x = (E + E / (E + 1)) / 2 with E = e^|x| - 1, free of the
// cancellation of (e^x - e^-x) / 2 near 0.
inline Extended HyperbolicSine(Extended x)
{
    const Extended grown = ExpMinusOne(std::fabs(x));
    const Extended magnitude = std::isinf(grown) ? grown : (grown + grown / (grown + 1)) / 2;
    return std::copysign(magnitude, x);
}

inline Extended HyperbolicCosine(Extended x)
{
    const Extended grown = Exponential(std::fabs(x));
    return (grown + 1 / grown) / 2;
}

// tanh x = E / (E + 2) with E = e^(2|x|) - 1.
inline Extended HyperbolicTangent(Extended x)
{
    const Extended grown = ExpMinusOne(2 * std::fabs(x));
    const Extended magnitude = std::isinf(grown) ? 1 : grown / (grown + 2);
    return std::copysign(magnitude, x);
}

// asinh x = ln(1 + |x| + x^2 / (1 + sqrt(1 + x^2))), the sign restored; the
// squares of doubles fit the extended range.
inline Extended InverseHyperbolicSine(Extended x)
{
    const Extended magnitude = std::fabs(x);
    const Extended square = magnitude * magnitude;
    return std::copysign(LogOnePlus(magnitude + square / (1 + std::sqrt(1 + square))), x);
}

// atanh x = ln(1 + 2|x| / (1 - |x|)) / 2, the sign restored; |x| = 1
// divides by zero and |x| > 1 takes the logarithm of a negative number.
inline Extended InverseHyperbolicTangent(Extended x)
{
    const Extended magnitude = std::fabs(x);
    return std::copysign(LogOnePlus(Divide(2 * magnitude, 1 - magnitude)) / 2, x);
}

// sqrt(x^2 + y^2), formed in extended precision, where the squares of
// doubles neither overflow nor lose bits that matter for the double result.
inline double Hypotenuse(double x, double y)
{
    const Extended x_ext = x, y_ext = y;
    return StoreDouble(std::sqrt(x_ext * x_ext + y_ext * y_ext));
}
