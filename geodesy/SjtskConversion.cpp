/*
 * Chains the datum step and the projection through the fields of one result struct, passed by
 * reference.
 */
#include "SjtskConversion.h"

#include "DatumTransformation.h"
#include "InverseDatum.h"
#include "InverseKrovak.h"
#include "KrovakProjection.h"

SjtskPosition Wgs84ToSjtsk(double lat_rad, double lon_rad, double h_m)
{
    SjtskPosition point {lat_rad, lon_rad, h_m, 0, 0};
    // Overwrites the WGS-84 values in place, so the projection that follows reads Bessel angles.
    Wgs84ToBessel(point.lat_rad, point.lon_rad, point.h_m);
    BesselToKrovak(point.lat_rad, point.lon_rad, point.x_m, point.y_m);
    return point;
}

Wgs84Position SjtskToWgs84(double x_m, double y_m, double besselH_m)
{
    Wgs84Position point {0, 0, besselH_m};
    KrovakToBessel(x_m, y_m, point.lat_rad, point.lon_rad);
    BesselToWgs84(point.lat_rad, point.lon_rad, point.h_m);
    return point;
}
