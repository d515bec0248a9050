// The whole conversion between WGS-84 and S-JTSK in one call each way: the
// datum transformation (DatumTransformation.h, InverseDatum.h) and the
// Krovak projection (KrovakProjection.h, InverseKrovak.h) composed. Angles
// are radians, lengths metres; a failure is the exception of the step that
// fails, and nothing is returned.
#pragma once

// A point of S-JTSK: its Bessel geodetic coordinates and its plane X
// (southing) and Y (westing).
struct SjtskPosition
{
    double lat_rad;
    double lon_rad;
    double h_m;
    double x_m;
    double y_m;
};

struct Wgs84Position
{
    double lat_rad;
    double lon_rad;
    double h_m;
};

// Wgs84ToBessel, then BesselToKrovak of the Bessel latitude and longitude.
SjtskPosition Wgs84ToSjtsk(double lat_rad, double lon_rad, double h_m);

// KrovakToBessel of the plane point, then BesselToWgs84 with the Bessel
// height.
Wgs84Position SjtskToWgs84(double x_m, double y_m, double besselH_m);
