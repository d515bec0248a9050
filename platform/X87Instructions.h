// The x87 unit's transcendental instructions, one inline function each.
//
// They compute in extended precision (64-bit significand) whatever the
// precision control says, and they are the same instructions in every build
// for x86 and x86-64 (g++, clang, mingw-w64 g++), so the program's sine,
// arctangent, logarithm and exponential give the same bits on Linux and on
// Windows. The run-time libraries' functions do not: glibc's atan and
// msvcrt's differ in the last bit for some arguments, which is enough to
// move a result across the rounding boundary of a printed digit.
//
// Operand order follows the instructions (Intel SDM vol. 2): FPATAN and
// FYL2X take their second operand from ST(1) and pop it.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define PREPOCET_X87 1
#else
#include <cmath>
#endif

namespace x87 {

// FSINCOS; the caller keeps |x| below 2^63, where the instruction reduces
// the argument itself.
inline void SineCosine(long double x, long double &sine, long double &cosine)
{
#ifdef PREPOCET_X87
    __asm__("fsincos" : "=t"(cosine), "=u"(sine) : "0"(x));
#else
    // A compiler without the x87 unit: the library's functions.
    sine = std::sin(x);
    cosine = std::cos(x);
#endif
}

// FPATAN: the angle of the point (x, y), in [-pi, pi], with the quadrant
// and the signed zeros of atan2.
inline long double Arctangent2(long double y, long double x)
{
#ifdef PREPOCET_X87
    long double angle;
    __asm__("fpatan" : "=t"(angle) : "0"(x), "u"(y) : "st(1)");
    return angle;
#else
    return std::atan2(y, x);
#endif
}

// FYL2X: factor * log2(x), for x > 0.
inline long double TimesLog2(long double factor, long double x)
{
#ifdef PREPOCET_X87
    long double result;
    __asm__("fyl2x" : "=t"(result) : "0"(x), "u"(factor) : "st(1)");
    return result;
#else
    return factor * std::log2(x);
#endif
}

// FYL2XP1: factor * log2(1 + x), exact to the last bit near x = 0 where
// 1 + x would lose x's low bits; the instruction takes |x| < 1 - sqrt(2)/2.
inline long double TimesLog2OnePlus(long double factor, long double x)
{
#ifdef PREPOCET_X87
    long double result;
    __asm__("fyl2xp1" : "=t"(result) : "0"(x), "u"(factor) : "st(1)");
    return result;
#else
    return factor * std::log1p(x) / std::log(2.0L);
#endif
}

// F2XM1: 2^x - 1 for |x| <= 1.
inline long double Exp2MinusOne(long double x)
{
#ifdef PREPOCET_X87
    long double result;
    __asm__("f2xm1" : "=t"(result) : "0"(x));
    return result;
#else
    return std::exp2(x) - 1;
#endif
}

// FSCALE: x * 2^n for an integral n.
inline long double Scale(long double x, long double n)
{
#ifdef PREPOCET_X87
    long double result;
    __asm__("fscale" : "=t"(result) : "0"(x), "u"(n));
    return result;
#else
    // Beyond 2^16 every extended or double result is already 0 or infinite.
    constexpr long double kLargestUsefulExponent = 65536;
    return std::ldexp(x,
                      static_cast<int>(std::fmax(-kLargestUsefulExponent,
                                                 std::fmin(n, kLargestUsefulExponent))));
#endif
}

// FRNDINT: the nearest integer under the current rounding mode, which the
// program keeps at round to nearest, ties to even.
inline long double RoundToIntegral(long double x)
{
#ifdef PREPOCET_X87
    long double result;
    __asm__("frndint" : "=t"(result) : "0"(x));
    return result;
#else
    return std::nearbyint(x);
#endif
}

} // namespace x87
