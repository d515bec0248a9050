// The area a method serves, for telling a point that belongs to it from a
// slip such as swapped latitude and longitude, and the words a line that
// falls outside it fails with.
#pragma once

#include "PlaneAxes.h"

namespace batch {

enum class Area {
    Sjtsk,    // former Czechoslovakia (SjtskArea.h)
    Slovakia, // Slovakia alone, for GKÚ's methods
};

// The Slovak Republic reaches from 47.73 to 49.61 degrees north and 16.83
// to 22.57 east; with the margin of half a degree that SjtskArea.h gives
// S-JTSK's area.
inline constexpr double kSlovakiaSouth_deg = 47.2;
inline constexpr double kSlovakiaNorth_deg = 50.1;
inline constexpr double kSlovakiaWest_deg = 16.3;
inline constexpr double kSlovakiaEast_deg = 23.1;

// Whether a WGS-84 (ETRS89) point lies in the area.
bool InArea(Area area, double lat_rad, double lon_rad);

// The error column of a forward line whose point lies outside.
const char *OutsideForwardMessage(Area area);

// The error column of an inverse line whose point lies outside, read from
// plane coordinates in the given form.
const char *OutsideInverseMessage(Area area, AxisForm axes);

} // namespace batch
