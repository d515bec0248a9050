// The Modified Krovak projection of S-JTSK/05 (EPSG method 1042): the
// Krovak projection of the Bessel ellipsoid (KrovakProjection.h) followed by
// a polynomial correction of the plane coordinates, and a false origin of
// 5,000,000 m in both axes so that no S-JTSK/05 coordinate is mistaken for
// an S-JTSK one.
//
// X is a southing and Y a westing, as in S-JTSK; both carry the 5,000,000 m.
// The inverse undoes the correction with the same polynomial evaluated at
// the corrected point, as EPSG Guidance Note 7-2 does: the correction
// changes by less than a micrometre over the decimetres it moves a point.
#pragma once

void BesselToModifiedKrovak(double lat_rad, double lon_rad, double &x05_m, double &y05_m);

void ModifiedKrovakToBessel(double x05_m, double y05_m, double &lat_rad, double &lon_rad);
