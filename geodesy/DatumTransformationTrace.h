// The datum transformation with its intermediate values exposed, for tests
// that check a computation step by step. The plain routines call these with
// no trace.
#pragma once

struct GeocentricTrace
{
    double primeVerticalRadius_m = 0; // N
};

struct BowringTrace
{
    double p_m = 0;       // distance from the polar axis
    double theta_rad = 0; // parametric latitude of the first approximation
    double t = 0;         // tangent of the latitude
};

void Wgs84ToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                       double &z_m, GeocentricTrace *trace);

void GeocentricToBessel(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                        double &h_m, BowringTrace *trace);
