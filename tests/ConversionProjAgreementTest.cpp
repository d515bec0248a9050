// The forward and inverse conversions against PROJ, a geodesy library none
// of us wrote, with the same pipeline: WGS-84 geodetic to geocentric, the
// same Helmert transformation, geocentric to Bessel geodetic, the Krovak
// projection. PROJ gives easting -Y and northing -X.
//
// PROJ inverts its small-angle Helmert step with the transposed matrix,
// which is not the exact inverse of the forward step and misses it by up
// to a millimetre. The inverse here is checked against PROJ's inverse
// pipeline with that one step replaced by the exact inverse of PROJ's own
// forward Helmert step, found by fixed-point iteration on it; and, with no
// replacement at all, by PROJ's forward pipeline taking the result back to
// the input.
#include "AngleUnits.h"
#include "ConversionGrid.h"
#include "ProjPipeline.h"
#include "SjtskConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using Direction = ProjPipeline::Direction;

class ProjAgreement : public testing::Test
{
protected:
    ProjPipeline pipeline_ {Wgs84ToKrovakPipeline()};
    ProjPipeline wgs84Geocentric_ {Wgs84ToGeocentricPipeline()};
    ProjPipeline helmert_ {HelmertPipeline()};
    ProjPipeline besselToPlane_ {BesselGeocentricToKrovakPipeline()};
};

struct Geodetic
{
    double lat_deg, lon_deg, h_m;
};

// The exact inverse of PROJ's forward Helmert step: PROJ's own inverse as
// the start, then corrections by the forward step's misses. Each
// correction shrinks the miss by the step's departure from the identity,
// 4e-5, so three leave nothing of a double.
std::array<double, 3> HelmertInverse(const ProjPipeline &helmert,
                                     const std::array<double, 3> &sjtsk)
{
    std::array<double, 3> wgs84 = helmert.Transform(sjtsk, Direction::Inverse);
    for (int step = 0; step < 3; ++step) {
        const std::array<double, 3> forward = helmert.Transform(wgs84, Direction::Forward);
        for (std::size_t axis = 0; axis < 3; ++axis)
            wgs84[axis] += sjtsk[axis] - forward[axis];
    }
    return wgs84;
}

TEST_F(ProjAgreement, ForwardWithinHalfAMillimetre)
{
    double worst_m = 0;
    for (const GridPoint &p : ConversionGrid()) {
        const auto [lat_rad, lon_rad, h_m, x_m, y_m] =
                Wgs84ToSjtsk(p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, p.h_m);
        // -Y, -X and the Bessel height.
        const auto [minusY_m, minusX_m, projH_m] =
                pipeline_.Transform({p.lon_deg, p.lat_deg, p.h_m}, Direction::Forward);
        worst_m = std::max({worst_m, std::fabs(x_m + minusX_m), std::fabs(y_m + minusY_m),
                            std::fabs(h_m - projH_m)});
    }
    RecordProperty("worstMetres", Scientific(worst_m));
    EXPECT_LE(worst_m, 0.0005);
}

TEST_F(ProjAgreement, InverseWithinAHundredThousandthOfAnArcsecond)
{
    double worstAngle_arcsec = 0, worstHeight_m = 0, worstBack_m = 0;
    for (const GridPoint &p : ConversionGrid()) {
        // The plane point of the grid point, rounded to the millimetre.
        const SjtskPosition image =
                Wgs84ToSjtsk(p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, p.h_m);
        const double x_m = std::round(image.x_m * 1000) / 1000;
        const double y_m = std::round(image.y_m * 1000) / 1000;
        const double besselH_m = std::round(image.h_m * 1000) / 1000;

        const Wgs84Position back = SjtskToWgs84(x_m, y_m, besselH_m);
        const Geodetic ours {back.lat_rad / kDegree_rad, back.lon_rad / kDegree_rad, back.h_m};

        const std::array<double, 3> sjtsk =
                besselToPlane_.Transform({-y_m, -x_m, besselH_m}, Direction::Inverse);
        const auto [lon_deg, lat_deg, wgs84H_m] =
                wgs84Geocentric_.Transform(HelmertInverse(helmert_, sjtsk), Direction::Inverse);
        worstAngle_arcsec = std::max({worstAngle_arcsec, std::fabs(ours.lat_deg - lat_deg) * 3600,
                                      std::fabs(ours.lon_deg - lon_deg) * 3600});
        worstHeight_m = std::max(worstHeight_m, std::fabs(ours.h_m - wgs84H_m));

        const auto [backMinusY_m, backMinusX_m, backH_m] =
                pipeline_.Transform({ours.lon_deg, ours.lat_deg, ours.h_m}, Direction::Forward);
        worstBack_m = std::max({worstBack_m, std::fabs(x_m + backMinusX_m),
                                std::fabs(y_m + backMinusY_m), std::fabs(besselH_m - backH_m)});
    }
    RecordProperty("worstAngleArcsec", Scientific(worstAngle_arcsec));
    RecordProperty("worstHeightMetres", Scientific(worstHeight_m));
    RecordProperty("worstProjForwardMetres", Scientific(worstBack_m));
    EXPECT_LE(worstAngle_arcsec, 1e-5);
    EXPECT_LE(worstHeight_m, 0.0005);
    EXPECT_LE(worstBack_m, 0.0005);
}

} // namespace
