#include "CuzkTransformation.h"

#include "AngleUnits.h"
#include "BuiltInGrids.h"
#include "ElementaryFunctions.h"
#include "ModifiedKrovak.h"

#include <cmath>
#include <filesystem>

namespace {

// The table gives, at an S-JTSK point in east-north axes (easting -Y,
// northing -X), the offsets that with this constant lead to S-JTSK/05 in
// the same axes.
constexpr double kTableConstantOffset_m = -5000000.0;

// The table's inverse is iterated until the S-JTSK point moves by less than
// this; the offsets change by centimetres over kilometres, so each step
// gains about five digits and two steps reach it.
constexpr double kTableTolerance_m = 1e-5;
constexpr int kMaxTableSteps = 10;
// The height iteration stops when the Baltic height is met to this; the
// ETRS89 height follows the Bessel one one to one, so one correction
// reaches it.
constexpr double kHeightTolerance_m = 1e-5;
constexpr int kMaxHeightSteps = 10;

struct Offsets
{
    double east_m;
    double north_m;
};

Offsets TableOffsets(const NodeGrid &table, double east_m, double north_m)
{
    double values[2];
    if (!table.Interpolate(east_m, north_m, values))
        throw OutsideNationalGrids(NationalGrid::Table);
    return {values[0] + kTableConstantOffset_m, values[1] + kTableConstantOffset_m};
}

} // namespace

const char *const CuzkTransformation::kTableFileName = "cz_cuzk_table_-y-x_3_v1710.tif";
const char *const CuzkTransformation::kGeoidFileName = "cz_cuzk_CR-2005.tif";
const char *const CuzkTransformation::kTableVersion = "1710";
const char *const CuzkTransformation::kGeoidVersion = "CR-2005";

CuzkTransformation::CuzkTransformation(NodeGrid table, NodeGrid geoid)
    : table_(std::move(table)), geoid_(std::move(geoid))
{
    if (table_.Bands() != 2)
        throw GridFileError(GridProblem::TableNotTwoOffsets);
    if (geoid_.Bands() != 1)
        throw GridFileError(GridProblem::GeoidNotOneHeight);
    // ČÚZK interpolates the geoid heights biquadratically too. The file
    // names no method, and read bilinearly it gives Bpv 876.561 m for ČÚZK's
    // published example instead of the published 876.563 m.
    geoid_.UseBiquadratic(true);
}

CuzkTransformation CuzkTransformation::BuiltIn()
{
    return CuzkTransformation(BuiltInGrid(kBuiltInCorrectionTable), BuiltInGrid(kBuiltInGeoid));
}

CuzkTransformation CuzkTransformation::LoadFrom(const std::string &folder)
{
    // The names are UTF-8, which a path made from narrow text would read in
    // the ANSI code page on Windows.
    const std::filesystem::path base(std::u8string(folder.begin(), folder.end()));
    const auto file = [&base](const char *name) {
        const std::u8string path = (base / name).u8string();
        return std::string(path.begin(), path.end());
    };
    NodeGrid table = NodeGrid::Load(file(kTableFileName));
    NodeGrid geoid = NodeGrid::Load(file(kGeoidFileName));
    return CuzkTransformation(std::move(table), std::move(geoid));
}

double CuzkTransformation::GeoidHeight(const GeodeticPoint &etrs89) const
{
    double height_m = 0;
    if (!geoid_.Interpolate(etrs89.lon_rad / kDegree_rad, etrs89.lat_rad / kDegree_rad, &height_m))
        throw OutsideNationalGrids(NationalGrid::Geoid);
    return height_m;
}

NationalPosition CuzkTransformation::Forward(const GeodeticPoint &etrs89) const
{
    const double geoid_m = GeoidHeight(etrs89);
    const GeodeticPoint bessel = Etrs89ToSjtsk05(etrs89);
    NationalPosition result {};
    BesselToModifiedKrovak(bessel.lat_rad, bessel.lon_rad, result.x05_m, result.y05_m);

    // Find the S-JTSK point whose offsets lead to this S-JTSK/05 point.
    const double east05_m = -result.y05_m;
    const double north05_m = -result.x05_m;
    double east_m = east05_m - kTableConstantOffset_m;
    double north_m = north05_m - kTableConstantOffset_m;
    for (int step = 0;; ++step) {
        const Offsets offsets = TableOffsets(table_, east_m, north_m);
        const double nextEast_m = east05_m - offsets.east_m;
        const double nextNorth_m = north05_m - offsets.north_m;
        const double moved_m = Hypotenuse(nextEast_m - east_m, nextNorth_m - north_m);
        east_m = nextEast_m;
        north_m = nextNorth_m;
        if (moved_m < kTableTolerance_m || step == kMaxTableSteps)
            break;
    }
    result.x_m = -north_m;
    result.y_m = -east_m;
    result.bpvHeight_m = etrs89.h_m - geoid_m;
    return result;
}

double CuzkTransformation::EllipsoidalHeight(double lat_rad, double lon_rad,
                                             double bpvHeight_m) const
{
    return bpvHeight_m + GeoidHeight({lat_rad, lon_rad, bpvHeight_m});
}

GeodeticPoint CuzkTransformation::Inverse(double x_m, double y_m, double bpvHeight_m) const
{
    const Offsets offsets = TableOffsets(table_, -y_m, -x_m);
    const double x05_m = x_m - offsets.north_m;
    const double y05_m = y_m - offsets.east_m;
    GeodeticPoint bessel {0, 0, bpvHeight_m};
    ModifiedKrovakToBessel(x05_m, y05_m, bessel.lat_rad, bessel.lon_rad);

    // The Bessel height whose ETRS89 height lies the geoid height above the
    // wanted Baltic height.
    GeodeticPoint etrs89 = Sjtsk05ToEtrs89(bessel);
    for (int step = 0; step < kMaxHeightSteps; ++step) {
        const double miss_m = bpvHeight_m + GeoidHeight(etrs89) - etrs89.h_m;
        if (std::abs(miss_m) < kHeightTolerance_m)
            break;
        bessel.h_m += miss_m;
        etrs89 = Sjtsk05ToEtrs89(bessel);
    }
    return etrs89;
}
