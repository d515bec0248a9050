#include "FloatingPoint.h"

#include <cfenv>

void RaiseInvalidOp()
{
    throw EInvalidOp();
}

void RaiseZeroDivide()
{
    throw EZeroDivide();
}

void RaiseOverflow()
{
    throw EOverflow();
}

void RestoreFloatingPointSettings()
{
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void UseExtendedPrecision()
{
#if defined(__x86_64__) || defined(__i386__)
    // Bits 8 and 9 of the x87 control word select the significand: 11 is
    // 64 bits (Intel SDM vol. 1, 8.1.5.2).
    constexpr unsigned short kPrecisionBits = 0x0300;
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control = static_cast<unsigned short>(control | kPrecisionBits);
    __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

namespace {

constexpr Extended kInt32Min = -2147483648.0L;
constexpr Extended kInt32Max = 2147483647.0L;

int CheckedInt32(Extended whole)
{
    if (!(whole >= kInt32Min && whole <= kInt32Max))
        RaiseInvalidOp();
    return static_cast<int>(whole);
}

} // namespace

int RoundToInt32(Extended value)
{
    // The default rounding mode is to nearest with ties to even.
    return CheckedInt32(std::nearbyint(value));
}

int TruncToInt32(Extended value)
{
    return CheckedInt32(std::trunc(value));
}
