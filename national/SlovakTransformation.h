// GKÚ's national transformations between ETRS89 and S-JTSK with Baltic
// heights (Bpv) over Slovakia:
//   ETRS89 geodetic -> S-JTSK [JTSK03] Bessel geodetic (Helmert EPSG:8365,
//   Etrs89Datum.h)
//   [-> S-JTSK Bessel geodetic, by GKÚ's shift grid (EPSG:8364): latitude
//    and longitude offsets in arc-seconds, bilinear, added to the JTSK03
//    position; the grid's metadata counts longitude offsets positive east]
//   -> plane by the Krovak projection (KrovakProjection.h);
//   Bpv height = ETRS89 ellipsoidal height - the DVRM05 quasigeoid height at
//   the ETRS89 position (bilinear; EPSG:8361).
// Without the shift grid the plane coordinates are S-JTSK [JTSK03]'s, the
// realisation GKÚ publishes; with it, those of S-JTSK as the Slovak
// cadastre keeps it, which lie a metre or two away.
//
// The inverse runs the same steps back: the shift is undone by iteration
// (the offsets are read at the JTSK03 position, which is not yet known), the
// Helmert step exactly, and the Bessel height that gives the wanted Baltic
// height is found by iteration as in CuzkTransformation.h.
//
// A point outside a grid fails with OutsideNationalGrids. Plane coordinates
// are S-JTSK's X (southing) and Y (westing).
#pragma once

#include "Etrs89Datum.h"
#include "NodeGrid.h"
#include "OutsideNationalGrids.h"

#include <optional>
#include <string>

struct SlovakPosition
{
    double x_m;         // southing
    double y_m;         // westing
    double bpvHeight_m; // Baltic normal height (Bpv)
};

class SlovakTransformation
{
public:
    // The file names of the two grids, as PROJ-data distributes GKÚ's data.
    static const char *const kQuasigeoidFileName;
    static const char *const kShiftFileName;

    // Without a shift grid to S-JTSK [JTSK03]; with one to S-JTSK.
    SlovakTransformation(NodeGrid quasigeoid, std::optional<NodeGrid> shift);

    // Over the grids built into the program (BuiltInGrids.h).
    static SlovakTransformation BuiltIn(bool toSjtsk);

    // Reads the grids from folder (UTF-8); throws GridFileError when one is
    // missing or unreadable, or when this build reads no GeoTIFF files.
    static SlovakTransformation LoadFrom(const std::string &folder, bool toSjtsk);

    SlovakPosition Forward(const GeodeticPoint &etrs89) const;

    GeodeticPoint Inverse(double x_m, double y_m, double bpvHeight_m) const;

    // The ETRS89 ellipsoidal height of the point at this ETRS89 latitude and
    // longitude with this Bpv height: the height plus the quasigeoid's
    // there, as Forward takes it off. Throws OutsideNationalGrids.
    double EllipsoidalHeight(double lat_rad, double lon_rad, double bpvHeight_m) const;

private:
    double QuasigeoidHeight(const GeodeticPoint &etrs89) const;
    // The shift's offsets at a JTSK03 position, in radians.
    void ShiftOffsets(double lat_rad, double lon_rad, double &dLat_rad, double &dLon_rad) const;

    NodeGrid quasigeoid_;
    std::optional<NodeGrid> shift_;
};
