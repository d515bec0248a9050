// WGS-84 geodetic coordinates to geodetic coordinates on the Bessel 1841
// ellipsoid of the S-JTSK datum, in three steps: geodetic to geocentric
// cartesian on WGS-84; a seven-parameter Helmert transformation into the
// S-JTSK frame; geocentric to Bessel geodetic by Bowring's formula in one
// pass. Angles are radians (latitude positive north, longitude positive
// east), lengths metres.
//
// Accuracy: Bowring's one-pass formula is exact to well below a millimetre
// for points within a few tens of kilometres of the ellipsoid's surface; the
// arithmetic is double precision, which keeps every result within a few
// units of its last place. Lengths near the limit of the double range
// (1e307 m and beyond, heights no one measures but anyone can type) are
// carried at a sixteenth, so that no sum fails where its result fits.
//
// Failures are exceptions of their kinds (EInvalidOp, EZeroDivide,
// EOverflow) raised at the step that fails; no routine tests its operands
// beforehand.
//
// Sources: B. R. Bowring, "Transformation from spatial to geographical
// coordinates", Survey Review 23 (181), 1976, pp. 323-327, for the one-pass
// formula; IOGP, Geomatics Guidance Note 7 part 2 ("Coordinate Conversions
// and Transformations including Formulas"), for the geodetic to geocentric
// conversion and the coordinate-frame Helmert transformation (EPSG methods
// 9602 and 1032).
#pragma once

// Geocentric X, Y, Z (m) in the WGS-84 frame, written in that order.
// Fails only by overflow, for heights near the limit of the double range.
void Wgs84ToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                       double &z_m);

// From the WGS-84 frame into the S-JTSK frame, written X', Y', Z'. Fails
// only by overflow, for coordinates near the limit of the double range.
void HelmertToSjtsk(double x_m, double y_m, double z_m, double &xSjtsk_m, double &ySjtsk_m,
                    double &zSjtsk_m);

// Bessel latitude, longitude and height from geocentric S-JTSK coordinates.
// Writes the latitude, then the height, then the longitude, so a failure at
// the longitude step (a point on the 180 degree meridian) leaves latitude and
// height written. A point on the polar axis, or within about 42.6 km of the
// centre, fails before anything is written.
void GeocentricToBessel(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                        double &h_m);

// The three steps in order, in place: on return the variables hold the
// Bessel latitude, longitude and height. After a failure they may hold a
// mixture of WGS-84 and Bessel values and are to be treated as undefined.
void Wgs84ToBessel(double &lat_rad, double &lon_rad, double &h_m);
