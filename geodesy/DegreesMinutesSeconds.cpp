/*
 * Angles stay in extended precision through summing and scaling; only the final radians are
 * rounded to a double.
 */
#include "DegreesMinutesSeconds.h"

#include "AngleUnits.h"

Extended DmsToDegrees(Extended degrees, Extended minutes, Extended seconds)
{
    // Parts 50, 30, 36 give 0.01 + (0.5 + 50) = 50.51.
    return seconds * kDegreesPerSecond + (minutes * kDegreesPerMinute + degrees);
}

double DegreesToRadians(Extended degrees)
{
    return StoreDouble(degrees * kRadiansPerDegree);
}

double DmsToRadians(Extended degrees, Extended minutes, Extended seconds)
{
    return DegreesToRadians(DmsToDegrees(degrees, minutes, seconds));
}
