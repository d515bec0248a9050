// The datum step of ČÚZK's transformation: ETRS89 geodetic coordinates on
// the GRS80 ellipsoid and S-JTSK/05 geodetic coordinates on the Bessel
// ellipsoid, through geocentric coordinates and the seven-parameter Helmert
// transformation of EPSG:5226 "S-JTSK/05 to ETRS89 (1)".
//
// EPSG:5226 is defined from S-JTSK/05 to ETRS89 with coordinate-frame
// rotations (the angles turn the axes, not the point):
//   ETRS89 = T + (1 + s) R S05,  R = [1 rz -ry; -rz 1 rx; ry -rx 1].
// ETRS89 to S-JTSK/05 is its exact inverse, S05 = R^-1 (ETRS89 - T) / (1 + s).
// R is not orthogonal, and R^T, which PROJ takes for R^-1 when it inverts a
// Helmert step, differs from it by the square of the rotations: 0.7 mm on
// the S-JTSK/05 plane in ČÚZK's published example, which the exact inverse
// meets to its last millimetre and R^T does not.
//
// Angles are radians, lengths metres. The geocentric to geodetic step on
// GRS80 reaches full double precision for any point within 100 km of the
// ellipsoid; the Bessel side uses the program's own steps
// (DatumTransformation.h, InverseDatum.h).
#pragma once

struct GeodeticPoint
{
    double lat_rad;
    double lon_rad;
    double h_m;
};

GeodeticPoint Etrs89ToSjtsk05(const GeodeticPoint &etrs89);

GeodeticPoint Sjtsk05ToEtrs89(const GeodeticPoint &sjtsk05);
