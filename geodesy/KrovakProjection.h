// The Krovak oblique conformal conic projection of the Bessel 1841
// ellipsoid: S-JTSK plane coordinates from Bessel latitude and longitude.
//
// The ellipsoid is mapped conformally onto a sphere (latitude U), the sphere
// is rotated to an oblique system whose pole is the pole of the cone
// (latitude S, longitude D), and that system is projected onto the cone
// (polar angle epsilon, polar radius rho). X = rho cos epsilon is a
// southing and Y = rho sin epsilon a westing: over the Czech lands both are
// positive, X grows to the south and Y to the west.
//
// Every intermediate is held and every expression evaluated in double
// precision; ln g is taken as e ln q + ln r, the logarithm of
// g = exp(e ln q) r without waiting for the exponential. Failures are
// exceptions of their kinds, raised at the step that fails: near the poles
// (division by zero at +90 degrees, invalid operation at -90), within a
// decimetre of the cone's pole, and where the oblique longitude reaches
// +-90 degrees.
//
// Source: IOGP, Geomatics Guidance Note 7 part 2 ("Coordinate Conversions
// and Transformations including Formulas"), the Krovak projection (EPSG
// method 9819), whose steps these are with the axes as S-JTSK writes them.
#pragma once

// B in (-pi/2, pi/2) and L in (-pi, pi), as GeocentricToBessel yields them;
// L is used without normalisation. Writes X, then Y, both only after the
// last step that can fail.
void BesselToKrovak(double lat_rad, double lon_rad, double &x_m, double &y_m);
