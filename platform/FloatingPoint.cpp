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
