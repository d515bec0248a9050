#include "OutputRules.h"

#include "AngleUnits.h"
#include "FloatingPoint.h"
#include "NumberText.h"

namespace {

// The extended-precision values nearest to these fractions.
constexpr Extended kOneTenth = 0.1L;
constexpr Extended kOneThousandth = 0.001L;

} // namespace

std::string FormatTenths(double value_m)
{
    const int tenths = RoundToInt32(Extended(value_m) * 10);
    return FormatReal(StoreDouble(tenths * kOneTenth));
}

std::string FormatDms(double angle_rad, char positiveLetter, char negativeLetter)
{
    double degrees = StoreDouble(Extended(angle_rad) * 180 * kOneOverPi);
    char letter = positiveLetter;
    if (!(degrees >= 0)) {
        degrees = -degrees;
        letter = negativeLetter;
    }
    // Every level is truncated, so minutes and seconds never show 60.
    const int wholeDegrees = TruncToInt32(degrees);
    const double minutes = StoreDouble((Extended(degrees) - wholeDegrees) * 60);
    const int wholeMinutes = TruncToInt32(minutes);
    const double seconds = StoreDouble((Extended(minutes) - wholeMinutes) * 60);
    // The product is exact in extended precision.
    const int thousandths = TruncToInt32(Extended(seconds) * 1000);
    const double shownSeconds = StoreDouble(thousandths * kOneThousandth);

    return letter + FormatReal(wholeDegrees) + "°" + FormatReal(wholeMinutes) + "'" +
            FormatReal(shownSeconds) + "''";
}
