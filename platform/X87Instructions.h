// The x87 unit's sine and cosine instruction, for the arguments whose
// reduction ElementaryFunctions.cpp leaves to it.
//
// FSINCOS computes in extended precision (64-bit significand) whatever the
// precision control says, and it is the same instruction in every build for
// x86 and x86-64 (g++, clang, mingw-w64 g++), so its results are the same
// bits on Linux and on Windows, which the run-time libraries' sin and cos
// are not.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define PREPOCET_X87 1
#else
#include <cmath>
#endif

namespace x87 {

// FSINCOS; the caller keeps |x| below 2^63, where the instruction reduces
// the argument itself (with a 66-bit pi, Intel SDM vol. 1, 8.3.10).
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

} // namespace x87
