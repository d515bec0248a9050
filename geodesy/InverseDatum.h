// Bessel 1841 geodetic coordinates of the S-JTSK datum back to WGS-84
// geodetic coordinates: the inverse of Wgs84ToBessel, in three steps.
// Bessel geodetic to geocentric cartesian; the exact inverse of the
// seven-parameter Helmert transformation, from the S-JTSK frame into the
// WGS-84 frame; geocentric cartesian to WGS-84 geodetic by Bowring's
// formula iterated until it settles. Angles are radians (latitude positive
// north, longitude positive east), lengths metres.
//
// Accuracy: every step is exact to a few units of the last place of a
// double. Wgs84ToBessel of the result returns the input within a
// micrometre over the Czech lands and Europe, a bound set by the forward
// transformation's single Bowring pass.
//
// Failures are exceptions of their kinds (EInvalidOp, EZeroDivide,
// EOverflow) raised at the step that fails.
//
// Sources: B. R. Bowring, "The accuracy of geodetic latitude and height
// equations", Survey Review 28 (218), 1985, pp. 202-206, for the iterated
// formula and the height along the normal; IOGP, Geomatics Guidance Note 7
// part 2, for the geocentric conversions and the Helmert transformation.
#pragma once

// Geocentric X, Y, Z (m) in the S-JTSK frame from Bessel latitude,
// longitude and height. Fails only by overflow, for heights near the limit
// of the double range.
void BesselToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                        double &z_m);

// From the S-JTSK frame back into the WGS-84 frame: HelmertToSjtsk solved
// for its input, so HelmertToSjtsk of the result returns the input. Fails
// only by overflow, for coordinates near the limit of the double range.
void HelmertToWgs84(double xSjtsk_m, double ySjtsk_m, double zSjtsk_m, double &x_m, double &y_m,
                    double &z_m);

// WGS-84 latitude, longitude and height from geocentric WGS-84 coordinates,
// to full double precision. Latitude in [-pi/2, pi/2], longitude in
// (-pi, pi]; on the polar axis the longitude is 0. A point within 100 km of
// the centre, near the region where a point has more than one foot on the
// ellipsoid, is an invalid operation.
void GeocentricToWgs84(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                       double &h_m);

// The three steps in order, in place: on return the variables hold the
// WGS-84 latitude, longitude and height. After a failure they are to be
// treated as undefined.
void BesselToWgs84(double &lat_rad, double &lon_rad, double &h_m);
