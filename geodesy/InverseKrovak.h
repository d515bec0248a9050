// The inverse of the Krovak projection: Bessel 1841 latitude and longitude
// from S-JTSK plane coordinates, with the constants of the forward
// projection (KrovakConstants.h).
//
// The plane point gives the polar radius rho and polar angle epsilon on the
// cone; rho gives the oblique sphere latitude S in closed form and epsilon
// the oblique longitude D = epsilon / n; turning the oblique system back
// about the cone's pole gives the sphere latitude U and longitude. The
// conformal mapping of the ellipsoid onto the sphere has no closed inverse:
// the ellipsoidal latitude is found by Newton's method on its tangent, which
// reaches full double precision in one or two steps anywhere on the Earth.
//
// Accuracy: BesselToKrovak of the result returns the input within 0.05
// micrometres over the Czech lands and 1 micrometre over Europe. The bound
// is the forward projection's: its arcsine loses digits as the oblique
// longitude nears 90 degrees in the far west, and its cos S =
// sqrt(1 - sin^2 S) near the cone's pole (0.4 mm at 100 m from it).
//
// Failures are exceptions of their kinds (EInvalidOp, EZeroDivide,
// EOverflow): at the cone's pole itself (X = Y = 0, division by zero) and
// within 1e-301 m of it (overflow); a point that lands exactly on a pole of
// the sphere, where the ellipsoid's poles map to, divides by zero.
//
// Source: IOGP, Geomatics Guidance Note 7 part 2, the reverse formulas of
// the Krovak projection (EPSG method 9819); the ellipsoidal latitude here
// comes from Newton's method rather than the note's fixed-point iteration.
#pragma once

// X is a southing and Y a westing, as BesselToKrovak yields them; the result
// is B in [-pi/2, pi/2] and L in (-pi, pi]. Writes both only after the last
// step that can fail.
void KrovakToBessel(double x_m, double y_m, double &lat_rad, double &lon_rad);
