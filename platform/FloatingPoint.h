// Checked floating-point steps.
//
// Arithmetic runs in extended precision (the 80-bit x87 type with a 64-bit
// significand on x86-64 with g++ and clang; plain double where a compiler has
// no such type). Invalid operation, division by zero and overflow are
// failures and raise EInvalidOp, EZeroDivide and EOverflow; underflow and
// inexact results are silent. Each failure is detected by an explicit test at
// the operation that causes it rather than by reading hardware flags, so the
// optimiser cannot move a failure to another step.
#pragma once

#include "Exceptions.h"

#include <cmath>
#include <exception>

using Extended = long double;

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Half an ulp above the largest double: extended values at or beyond it round
// to infinity when stored as a double (ties go to the even significand, and
// the largest double's significand is odd).
inline constexpr Extended kDoubleOverflowThreshold = 0x1.fffffffffffff8p1023L;

// Rounds an extended value to the double that stores it.
inline double StoreDouble(Extended value)
{
    if (std::isnan(value))
        RaiseInvalidOp();
    if (std::fabs(value) >= kDoubleOverflowThreshold)
        RaiseOverflow();
    return static_cast<double>(value);
}

// numerator / denominator; 0/0 is an invalid operation, x/0 a division by zero.
inline Extended Divide(Extended numerator, Extended denominator)
{
    if (denominator == 0) {
        if (numerator == 0 || std::isnan(numerator))
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return numerator / denominator;
}

inline Extended SquareRoot(Extended radicand)
{
    if (radicand < 0)
        RaiseInvalidOp();
    return std::sqrt(radicand);
}

// The natural logarithm; of zero a division by zero, of a negative number an
// invalid operation. Evaluated in double: every caller stores the result, or
// a product of it, as a double.
inline double NaturalLog(Extended x)
{
    if (x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    return std::log(static_cast<double>(x));
}

// Arguments of magnitude 2^63 or more have sine and cosine 0: the x87
// instructions leave them unreduced, and the run-time library gives 0.
inline constexpr double kTrigArgumentLimit = 0x1p63;

struct SineCosine
{
    double sine;
    double cosine;
};

inline SineCosine SinCos(double angle_rad)
{
    if (!std::isfinite(angle_rad))
        RaiseInvalidOp();
    if (std::fabs(angle_rad) >= kTrigArgumentLimit)
        return {0.0, 0.0};
    return {std::sin(angle_rad), std::cos(angle_rad)};
}

inline constexpr double kHalfPi = 1.5707963267948966; // pi/2 rounded to double

// The principal arctangent, in (-pi/2, pi/2). An extended argument beyond the
// double range becomes an infinity here, whose arctangent is pi/2.
inline double Arctan(Extended x)
{
    if (std::isnan(x))
        RaiseInvalidOp();
    if (std::fabs(x) >= kDoubleOverflowThreshold)
        return std::signbit(x) ? -kHalfPi : kHalfPi;
    return std::atan(static_cast<double>(x));
}

// The exponential of a value that no caller lets overflow.
inline double Exponential(Extended x)
{
    const double result = std::exp(static_cast<double>(x));
    if (std::isinf(result))
        RaiseOverflow();
    return result;
}

// Puts back round-to-nearest and clears the sticky flags, the settings every
// computation here expects; called after any floating-point failure.
void RestoreFloatingPointSettings();

// Sets the x87 unit to a 64-bit significand, the precision every Extended
// step expects. A thread's first setting is the system's: Linux starts every
// thread so, while Windows starts a thread made by CreateThread with a 53-bit
// significand. Each thread that computes calls it first.
void UseExtendedPrecision();

// Restores the floating-point settings when a scope is left by an exception,
// so the next computation after a failure starts from the usual settings.
class FloatingPointFailureGuard
{
public:
    FloatingPointFailureGuard() = default;
    ~FloatingPointFailureGuard()
    {
        if (std::uncaught_exceptions() > exceptionsAtEntry_)
            RestoreFloatingPointSettings();
    }
    FloatingPointFailureGuard(const FloatingPointFailureGuard &) = delete;
    FloatingPointFailureGuard &operator=(const FloatingPointFailureGuard &) = delete;

private:
    int exceptionsAtEntry_ = std::uncaught_exceptions();
};

// Rounding (to nearest, ties to even) and truncation to a 32-bit signed
// integer; a result outside its range is an invalid operation.
int RoundToInt32(Extended value);
int TruncToInt32(Extended value);
