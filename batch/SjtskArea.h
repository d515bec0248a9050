// The area S-JTSK serves, for telling a point that belongs to it from a
// slip: former Czechoslovakia (the Czech Republic reaches from 48.55 to
// 51.06 degrees north and 12.09 to 18.86 east, Slovakia from 47.73 to 49.61
// north and 16.83 to 22.57 east) with a margin of half a degree, some 35 to
// 55 km, all round. Swapped latitude and longitude (14.4, 50.1) and the
// plane axes of another form fall far outside it.
#pragma once

namespace batch {

inline constexpr double kSjtskAreaSouth_deg = 47.2;
inline constexpr double kSjtskAreaNorth_deg = 51.6;
inline constexpr double kSjtskAreaWest_deg = 11.6;
inline constexpr double kSjtskAreaEast_deg = 23.1;

// Whether a WGS-84 point lies in the area.
bool InSjtskArea(double lat_rad, double lon_rad);

} // namespace batch
