/*
 * Turns a point's radians into degrees and tests them against the area's limits, which themselves
 * count as inside.
 */
#include "SjtskArea.h"

#include "AngleUnits.h"

namespace batch {

bool InSjtskArea(double lat_rad, double lon_rad)
{
    const double lat_deg = lat_rad / kDegree_rad;
    const double lon_deg = lon_rad / kDegree_rad;
    return lat_deg >= kSjtskAreaSouth_deg && lat_deg <= kSjtskAreaNorth_deg &&
            lon_deg >= kSjtskAreaWest_deg && lon_deg <= kSjtskAreaEast_deg;
}

} // namespace batch
