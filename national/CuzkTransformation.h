// ČÚZK's national transformation between ETRS89 and S-JTSK with Baltic
// heights (Bpv), good to a few centimetres over the Czech lands:
//   ETRS89 geodetic -> S-JTSK/05 Bessel geodetic (Helmert, Etrs89Datum.h)
//   -> S-JTSK/05 plane (Modified Krovak, ModifiedKrovak.h)
//   -> S-JTSK plane (ČÚZK's correction table, biquadratic, solved for the
//      S-JTSK point by iteration);
//   Bpv height = ETRS89 ellipsoidal height - the CR-2005 geoid height at the
//   ETRS89 position (bilinear).
// The inverse runs the same steps back; the Bessel height that gives the
// wanted Baltic height is found by iteration, since the geoid is read at the
// ETRS89 position that the height itself moves.
//
// A point outside the table or the geoid fails with OutsideNationalGrids,
// never falling back to another method. Plane coordinates are S-JTSK's X
// (southing) and Y (westing), positive over the Czech lands.
#pragma once

#include "Etrs89Datum.h"
#include "NodeGrid.h"
#include "OutsideNationalGrids.h"

#include <string>

struct NationalPosition
{
    double x_m;         // S-JTSK southing
    double y_m;         // S-JTSK westing
    double bpvHeight_m; // Baltic height after adjustment (Bpv)
    double x05_m;       // S-JTSK/05 southing, with its 5,000,000 m
    double y05_m;       // S-JTSK/05 westing, with its 5,000,000 m
};

class CuzkTransformation
{
public:
    // The file names of the two grids, as ČÚZK's data is distributed.
    static const char *const kTableFileName;
    static const char *const kGeoidFileName;
    // Their versions: the table of October 2017, and the geoid model.
    static const char *const kTableVersion;
    static const char *const kGeoidVersion;

    CuzkTransformation(NodeGrid table, NodeGrid geoid);

    // Over the grids built into the program (BuiltInGrids.h).
    static CuzkTransformation BuiltIn();

    // Reads both grids from folder (UTF-8); throws GridFileError when either is
    // missing or unreadable, or when this build reads no GeoTIFF files.
    static CuzkTransformation LoadFrom(const std::string &folder);

    NationalPosition Forward(const GeodeticPoint &etrs89) const;

    GeodeticPoint Inverse(double x_m, double y_m, double bpvHeight_m) const;

    // The ETRS89 ellipsoidal height of the point at this ETRS89 latitude and
    // longitude with this Bpv height: the height plus the geoid's there, as
    // Forward takes it off. Throws OutsideNationalGrids.
    double EllipsoidalHeight(double lat_rad, double lon_rad, double bpvHeight_m) const;

private:
    double GeoidHeight(const GeodeticPoint &etrs89) const;

    NodeGrid table_;
    NodeGrid geoid_;
};
