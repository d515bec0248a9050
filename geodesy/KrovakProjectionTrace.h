// The Krovak projection with its intermediate values exposed, for tests that
// check a computation step by step. The plain routine calls this with no
// trace.
#pragma once

struct KrovakTrace
{
    double s = 0; // sin B
    double q = 0;
    double r = 0; // tan^2(45 deg + B/2)
    double g = 0;
    double w = 0; // tan^2(45 deg + U/2)
    double sinU = 0, cosU = 0;
    double lambda = 0; // alpha L
    double cosDeltaV = 0, sinDeltaV = 0;
    double sinS = 0, cosS = 0;
    double sinD = 0;
    double d_rad = 0;
    double epsilon_rad = 0;
    double rho_m = 0;
};

void BesselToKrovak(double lat_rad, double lon_rad, double &x_m, double &y_m, KrovakTrace *trace);
