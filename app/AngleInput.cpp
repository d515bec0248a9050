/*
 * Folds an angle's three signed parts into degrees, then scales the sum to radians, staying in
 * extended precision until one final rounding to double.
 */
#include "AngleInput.h"

namespace {

// The extended-precision values nearest to these fractions.
constexpr Extended kOneSixtieth = 1.0L / 60;
constexpr Extended kOneThirtySixHundredth = 1.0L / 3600;
constexpr Extended kRadiansPerDegree = 0.017453292519943295769236907684886127L;

} // namespace

double DmsToRadians(Extended degrees, Extended minutes, Extended seconds)
{
    return StoreDouble((seconds * kOneThirtySixHundredth + (minutes * kOneSixtieth + degrees)) *
                       kRadiansPerDegree);
}
