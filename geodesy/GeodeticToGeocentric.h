// Geodetic latitude, longitude and height on an ellipsoid to geocentric
// cartesian coordinates of its frame, the one formula both datums use
// (IOGP Guidance Note 7 part 2, EPSG method 9602):
//   X = cos L cos B (N + h),  Y = sin L cos B (N + h),
//   Z = sin B ((1 - e^2) N + h),  N = a / sqrt(1 - e^2 sin^2 B).
#pragma once

#include "ElementaryFunctions.h"
#include "FloatingPoint.h"

#include <cmath>

struct EllipsoidShape
{
    double semiMajorAxis_m;
    double eccentricitySquared;
};

// Writes X, Y, Z in that order; fails only by overflow, for heights near the
// limit of the double range. N is written to primeVerticalRadius_m where
// one is given.
inline void GeodeticToGeocentric(const EllipsoidShape &ellipsoid, double lat_rad, double lon_rad,
                                 double h_m, double &x_m, double &y_m, double &z_m,
                                 double *primeVerticalRadius_m = nullptr)
{
    const double e2 = ellipsoid.eccentricitySquared;
    const auto [sinLat, cosLat] = SinCos(lat_rad);
    const auto [sinLon, cosLon] = SinCos(lon_rad);

    // The radicand is never below 1 - e^2, so the root cannot fail.
    const double n_m = ellipsoid.semiMajorAxis_m / std::sqrt(1.0 - sinLat * sinLat * e2);
    if (primeVerticalRadius_m)
        *primeVerticalRadius_m = n_m;

    const double radial_m = cosLat * (n_m + h_m);
    x_m = CheckedDouble(cosLon * radial_m);
    y_m = CheckedDouble(sinLon * radial_m);
    z_m = CheckedDouble(sinLat * ((1.0 - e2) * n_m + h_m));
}
