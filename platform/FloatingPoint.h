// Checked floating-point steps.
//
// Number texts and angles in degrees are worked in extended precision (the
// 80-bit x87 type with a 64-bit significand on x86-64 with g++ and clang;
// plain double where a compiler has no such type); the geodetic steps work
// in double precision, on the SSE2 unit, which rounds every operation the
// same way on every system and is several times faster than the x87 unit.
// Invalid operation, division by zero and overflow are failures and raise
// EInvalidOp, EZeroDivide and EOverflow; underflow and inexact results are
// silent. Each failure is detected by an explicit test at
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

// The same checks for a result of double arithmetic, which the geodetic
// steps use: a NaN is an invalid operation and an infinity an overflow.
inline double CheckedDouble(double value)
{
    if (std::isnan(value))
        RaiseInvalidOp();
    if (std::isinf(value))
        RaiseOverflow();
    return value;
}

// numerator / denominator; 0/0 is an invalid operation, x/0 a division by zero.
inline double Divide(double numerator, double denominator)
{
    if (denominator == 0) {
        if (numerator == 0 || std::isnan(numerator))
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return numerator / denominator;
}

inline double SquareRoot(double radicand)
{
    if (radicand < 0)
        RaiseInvalidOp();
    return std::sqrt(radicand);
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
