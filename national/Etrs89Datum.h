// The datum steps of the national transformations: ETRS89 geodetic
// coordinates on the GRS80 ellipsoid and geodetic coordinates on the Bessel
// ellipsoid, through geocentric coordinates and a seven-parameter Helmert
// transformation. ČÚZK's goes to S-JTSK/05 by EPSG:5226 "S-JTSK/05 to
// ETRS89 (1)"; GKÚ's to S-JTSK [JTSK03] by EPSG:8365 "ETRS89 to S-JTSK
// [JTSK03] (1)". Each is computed as EPSG defines it in its own direction,
// and the other direction is its exact inverse.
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

// EPSG:8365 is defined from ETRS89 to S-JTSK [JTSK03], also with
// coordinate-frame rotations and without scale; its inverse is exact as
// above. PROJ's inverse, with R^T, misses it by some 5 mm.
GeodeticPoint Etrs89ToJtsk03(const GeodeticPoint &etrs89);

GeodeticPoint Jtsk03ToEtrs89(const GeodeticPoint &jtsk03);
