// The steps of ČÚZK's transformation that PROJ 9.1 has, against it: the
// Helmert step between ETRS89 and S-JTSK/05 (EPSG:5226 inverted) with the
// geodetic conversions on both ellipsoids, and the CR-2005 geoid heights
// interpolated bilinearly as PROJ's vgridshift reads them.
#include "AngleUnits.h"
#include "Etrs89Datum.h"
#include "HelmertAgainstProj.h"
#include "NodeGrid.h"
#include "ProjPipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

const std::string kGeoidPath = std::string(PREPOCET_GRID_FOLDER) + "/cz_cuzk_CR-2005.tif";

// Points over the Czech lands and a little beyond, in degrees and metres.
constexpr std::array<std::array<double, 3>, 6> kPoints {{
        {49.99330684, 13.99662667, 922.21},
        {50.0, 14.0, 100},
        {48.6, 12.2, 1400},
        {51.05, 14.3, 250},
        {49.41, 18.86, 600},
        {49.75, 15.51, -40},
}};

// EPSG:5226 in the direction it is defined, S-JTSK/05 to ETRS89, which PROJ
// computes as the definition reads; the way back is the exact inverse.
TEST(NationalProjAgreement, HelmertStepWithItsGeodeticConversions)
{
    ExpectHelmertStepAsProj(
            "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
            "+step +proj=cart +ellps=bessel "
            "+step +proj=helmert +x=572.213 +y=85.334 +z=461.94 +rx=-4.9732 +ry=-1.529 "
            "+rz=-5.2484 +s=3.5378 +convention=coordinate_frame "
            "+step +inv +proj=cart +ellps=GRS80 "
            "+step +proj=unitconvert +xy_in=rad +xy_out=deg",
            kPoints, Sjtsk05ToEtrs89, Etrs89ToSjtsk05);
}

TEST(NationalProjAgreement, GeoidHeightsBilinear)
{
    const NodeGrid geoid = NodeGrid::Load(kGeoidPath);
    ASSERT_FALSE(geoid.Biquadratic());
    // PROJ adds the multiplier times the geoid height.
    const ProjPipeline proj("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                            "+step +proj=vgridshift +multiplier=1 +grids=" +
                            kGeoidPath);
    int compared = 0;
    for (const auto &[lat_deg, lon_deg, h_m] : kPoints) {
        double height_m = 0;
        if (!geoid.Interpolate(lon_deg, lat_deg, &height_m))
            continue;
        ++compared;
        const auto expected =
                proj.Transform({lon_deg, lat_deg, 0}, ProjPipeline::Direction::Forward);
        EXPECT_NEAR(height_m, expected[2], 1e-6) << lat_deg << " " << lon_deg;
    }
    EXPECT_GE(compared, 5);
}

} // namespace
