#include "SlovakTransformation.h"

#include "AngleUnits.h"
#include "BuiltInGrids.h"
#include "InverseKrovak.h"
#include "KrovakProjection.h"

#include <cmath>
#include <filesystem>

namespace {

// The shift is undone by iteration until a step moves the JTSK03 position
// by less than this, 0.6 mm. The offsets change by a thousandth or less of
// the distance over which they are read (some 0.01" over a grid cell of
// 90" by 60"), so each step gains three digits or more, and what the last
// step leaves is a thousandth of its move: below 1e-13 rad, 0.001 mm.
// Three readings of the grid reach it.
constexpr double kShiftTolerance_rad = 1e-10;
constexpr int kMaxShiftSteps = 10;
// As in CuzkTransformation.cpp: the ETRS89 height follows the Bessel one
// one to one, so one correction meets the Baltic height.
constexpr double kHeightTolerance_m = 1e-5;
constexpr int kMaxHeightSteps = 10;

} // namespace

const char *const SlovakTransformation::kQuasigeoidFileName =
        "sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif";
const char *const SlovakTransformation::kShiftFileName = "sk_gku_JTSK03_to_JTSK.tif";

SlovakTransformation::SlovakTransformation(NodeGrid quasigeoid, std::optional<NodeGrid> shift)
    : quasigeoid_(std::move(quasigeoid)), shift_(std::move(shift))
{
    if (quasigeoid_.Bands() != 1)
        throw GridFileError(GridProblem::GeoidNotOneHeight);
    if (shift_ && shift_->Bands() != 2)
        throw GridFileError(GridProblem::TableNotTwoOffsets);
    // PROJ reads both grids bilinearly, as their metadata asks (they name no
    // method) and as GKÚ's own software does.
}

SlovakTransformation SlovakTransformation::BuiltIn(bool toSjtsk)
{
    std::optional<NodeGrid> shift;
    if (toSjtsk)
        shift.emplace(BuiltInGrid(kBuiltInJtsk03Shift));
    return SlovakTransformation(BuiltInGrid(kBuiltInQuasigeoid), std::move(shift));
}

SlovakTransformation SlovakTransformation::LoadFrom(const std::string &folder, bool toSjtsk)
{
    // UTF-8 names, as in CuzkTransformation::LoadFrom.
    const std::filesystem::path base(std::u8string(folder.begin(), folder.end()));
    const auto file = [&base](const char *name) {
        const std::u8string path = (base / name).u8string();
        return std::string(path.begin(), path.end());
    };
    NodeGrid quasigeoid = NodeGrid::Load(file(kQuasigeoidFileName));
    std::optional<NodeGrid> shift;
    if (toSjtsk)
        shift.emplace(NodeGrid::Load(file(kShiftFileName)));
    return SlovakTransformation(std::move(quasigeoid), std::move(shift));
}

double SlovakTransformation::QuasigeoidHeight(const GeodeticPoint &etrs89) const
{
    double height_m = 0;
    if (!quasigeoid_.Interpolate(etrs89.lon_rad / kDegree_rad, etrs89.lat_rad / kDegree_rad,
                                 &height_m))
        throw OutsideNationalGrids(NationalGrid::Quasigeoid);
    return height_m;
}

void SlovakTransformation::ShiftOffsets(double lat_rad, double lon_rad, double &dLat_rad,
                                        double &dLon_rad) const
{
    // Band 0 the latitude offset (positive north), band 1 the longitude
    // offset (positive east, as the file's metadata says), in arc-seconds.
    double offsets_arcsec[2];
    if (!shift_->Interpolate(lon_rad / kDegree_rad, lat_rad / kDegree_rad, offsets_arcsec))
        throw OutsideNationalGrids(NationalGrid::Jtsk03Shift);
    dLat_rad = offsets_arcsec[0] * kArcsecond_rad;
    dLon_rad = offsets_arcsec[1] * kArcsecond_rad;
}

double SlovakTransformation::EllipsoidalHeight(double lat_rad, double lon_rad,
                                               double bpvHeight_m) const
{
    return bpvHeight_m + QuasigeoidHeight({lat_rad, lon_rad, bpvHeight_m});
}

SlovakPosition SlovakTransformation::Forward(const GeodeticPoint &etrs89) const
{
    const double quasigeoid_m = QuasigeoidHeight(etrs89);
    GeodeticPoint bessel = Etrs89ToJtsk03(etrs89);
    if (shift_) {
        double dLat_rad = 0;
        double dLon_rad = 0;
        ShiftOffsets(bessel.lat_rad, bessel.lon_rad, dLat_rad, dLon_rad);
        bessel.lat_rad += dLat_rad;
        bessel.lon_rad += dLon_rad;
    }
    SlovakPosition result {};
    BesselToKrovak(bessel.lat_rad, bessel.lon_rad, result.x_m, result.y_m);
    result.bpvHeight_m = etrs89.h_m - quasigeoid_m;
    return result;
}

GeodeticPoint SlovakTransformation::Inverse(double x_m, double y_m, double bpvHeight_m) const
{
    GeodeticPoint bessel {0, 0, bpvHeight_m};
    KrovakToBessel(x_m, y_m, bessel.lat_rad, bessel.lon_rad);
    if (shift_) {
        // The JTSK03 position whose offsets lead to this S-JTSK one.
        const double lat_rad = bessel.lat_rad;
        const double lon_rad = bessel.lon_rad;
        for (int step = 0;; ++step) {
            double dLat_rad = 0;
            double dLon_rad = 0;
            ShiftOffsets(bessel.lat_rad, bessel.lon_rad, dLat_rad, dLon_rad);
            const double nextLat_rad = lat_rad - dLat_rad;
            const double nextLon_rad = lon_rad - dLon_rad;
            const double moved_rad =
                    std::abs(nextLat_rad - bessel.lat_rad) + std::abs(nextLon_rad - bessel.lon_rad);
            bessel.lat_rad = nextLat_rad;
            bessel.lon_rad = nextLon_rad;
            if (moved_rad < kShiftTolerance_rad || step == kMaxShiftSteps)
                break;
        }
    }

    // The Bessel height whose ETRS89 height lies the quasigeoid height above
    // the wanted Baltic height.
    GeodeticPoint etrs89 = Jtsk03ToEtrs89(bessel);
    for (int step = 0; step < kMaxHeightSteps; ++step) {
        const double miss_m = bpvHeight_m + QuasigeoidHeight(etrs89) - etrs89.h_m;
        if (std::abs(miss_m) < kHeightTolerance_m)
            break;
        bessel.h_m += miss_m;
        etrs89 = Jtsk03ToEtrs89(bessel);
    }
    return etrs89;
}
