/*
 * Tests a point against the limits of the chosen area and picks the error text for a line that
 * falls outside. The texts suggest the likely slip, swapped columns or another axis form, in the
 * words of the form the line was read in.
 */
#include "ServedArea.h"

#include "AngleUnits.h"
#include "Messages.h"
#include "SjtskArea.h"

namespace batch {

bool InArea(Area area, double lat_rad, double lon_rad)
{
    if (area == Area::Sjtsk)
        return InSjtskArea(lat_rad, lon_rad);
    // The limits are in degrees and count as inside. Latitude 50.08, longitude 14.42 passes for
    // Sjtsk but not for Slovakia, whose western limit is 16.3. A NaN fails every comparison and so
    // lies outside.
    const double lat_deg = lat_rad / kDegree_rad;
    const double lon_deg = lon_rad / kDegree_rad;
    return lat_deg >= kSlovakiaSouth_deg && lat_deg <= kSlovakiaNorth_deg &&
            lon_deg >= kSlovakiaWest_deg && lon_deg <= kSlovakiaEast_deg;
}

const char *OutsideForwardMessage(Area area)
{
    if (area == Area::Slovakia)
        return TranslateErrorColumn("outside Slovakia: latitude and longitude swapped?");
    return TranslateErrorColumn("outside the S-JTSK area: latitude and longitude swapped?");
}

const char *OutsideInverseMessage(Area area, AxisForm axes)
{
    const bool slovakia = area == Area::Slovakia;
    switch (axes) {
    case AxisForm::Epsg5514:
        return slovakia ? TranslateErrorColumn("outside Slovakia: easting and northing swapped or "
                                               "in another axis form?")
                        : TranslateErrorColumn("outside the S-JTSK area: easting and northing "
                                               "swapped or in another axis form?");
    case AxisForm::CzechList:
        return slovakia
                ? TranslateErrorColumn("outside Slovakia: Y and X swapped or in another axis form?")
                : TranslateErrorColumn(
                          "outside the S-JTSK area: Y and X swapped or in another axis form?");
    // X and Y, the form's own order, are named by the return after the switch.
    case AxisForm::Epsg5513:
        break;
    }
    return slovakia
            ? TranslateErrorColumn("outside Slovakia: X and Y swapped or in another axis form?")
            : TranslateErrorColumn("outside the S-JTSK area: X and Y swapped or in another axis "
                                   "form?");
}

} // namespace batch
