// GKÚ's transformations (SlovakTransformation.h) over the grids committed
// with the program: the Helmert step of EPSG:8365 and the whole forward
// pipeline against PROJ 9.1 running the same steps over the same files
// (the shift grid's sign convention included), the inverse against the
// forward, and the grid each failing point names.
#include "SlovakTransformation.h"
#include "AngleUnits.h"
#include "Etrs89Datum.h"
#include "HelmertAgainstProj.h"
#include "ProjPipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

const std::string kGridFolder = PREPOCET_GRID_FOLDER;

// EPSG:8365 as PROJ's projinfo lists it from ETRS89 to S-JTSK [JTSK03].
const std::string kHelmert8365 =
        "+step +proj=cart +ellps=GRS80 "
        "+step +proj=helmert +x=-485.014055 +y=-169.473618 +z=-483.842943 +rx=7.78625453 "
        "+ry=4.39770887 +rz=4.10248899 +s=0 +convention=coordinate_frame "
        "+step +inv +proj=cart +ellps=bessel ";

// Points over Slovakia, in degrees and metres: Bratislava, Košice, the High
// Tatras, the southern border and the western one.
constexpr std::array<std::array<double, 3>, 6> kPoints {{
        {48.1486, 17.1077, 200},
        {48.7164, 21.2611, 250},
        {49.1794, 20.0881, 2650},
        {47.76, 18.13, 110},
        {48.6, 17.05, 150},
        {49.4, 22.0, 600},
}};

TEST(SlovakTransformation, HelmertStepAsProjComputesItAndItsExactInverse)
{
    ExpectHelmertStepAsProj("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad " +
                                    kHelmert8365 + "+step +proj=unitconvert +xy_in=rad +xy_out=deg",
                            kPoints, Etrs89ToJtsk03, Jtsk03ToEtrs89);
}

// The whole forward pipelines, with the grids read by PROJ from the same
// files: plane coordinates and Baltic heights within 1 mm.
TEST(SlovakTransformation, ForwardAsProjOverTheSameGrids)
{
    const std::string start = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad ";
    const std::string krovak = "+step +proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 "
                               "+alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel";
    const std::string shift = "+step +proj=hgridshift +grids=" + kGridFolder + "/" +
            SlovakTransformation::kShiftFileName + " ";
    const ProjPipeline toJtsk03(start + kHelmert8365 + krovak);
    const ProjPipeline toSjtsk(start + kHelmert8365 + shift + krovak);
    const ProjPipeline heights(start + "+step +inv +proj=vgridshift +multiplier=1 +grids=" +
                               kGridFolder + "/" + SlovakTransformation::kQuasigeoidFileName);
    const SlovakTransformation jtsk03 = SlovakTransformation::LoadFrom(kGridFolder, false);
    const SlovakTransformation gku = SlovakTransformation::LoadFrom(kGridFolder, true);
    for (const auto &[lat_deg, lon_deg, h_m] : kPoints) {
        SCOPED_TRACE(testing::Message() << lat_deg << " " << lon_deg);
        const GeodeticPoint etrs89 {lat_deg * kDegree_rad, lon_deg * kDegree_rad, h_m};
        const auto bpv =
                heights.Transform({lon_deg, lat_deg, h_m}, ProjPipeline::Direction::Forward);
        const struct
        {
            const SlovakTransformation &ours;
            const ProjPipeline &proj;
        } methods[] = {{jtsk03, toJtsk03}, {gku, toSjtsk}};
        for (const auto &[ours, proj] : methods) {
            const auto expected =
                    proj.Transform({lon_deg, lat_deg, h_m}, ProjPipeline::Direction::Forward);
            const SlovakPosition found = ours.Forward(etrs89);
            // PROJ's Krovak gives easting -Y and northing -X.
            EXPECT_NEAR(found.y_m, -expected[0], 1e-3);
            EXPECT_NEAR(found.x_m, -expected[1], 1e-3);
            EXPECT_NEAR(found.bpvHeight_m, bpv[2], 1e-3);
        }
        // The shift moves the plane by decimetres to about a metre and a
        // half: a wrong sign or band would be seen above.
        const double moved_m = std::hypot(gku.Forward(etrs89).x_m - jtsk03.Forward(etrs89).x_m,
                                          gku.Forward(etrs89).y_m - jtsk03.Forward(etrs89).y_m);
        EXPECT_GT(moved_m, 0.1);
    }
}

// Every 0.05 degree over Slovakia, both methods: the inverse takes the
// forward's results back to the point to 0.01 mm.
TEST(SlovakTransformation, InverseUndoesForward)
{
    for (const bool toSjtsk : {false, true}) {
        const SlovakTransformation transformation = SlovakTransformation::BuiltIn(toSjtsk);
        int converted = 0;
        for (double lat_deg = 47.75; lat_deg < 49.6; lat_deg += 0.05) {
            for (double lon_deg = 16.85; lon_deg < 22.55; lon_deg += 0.05) {
                const GeodeticPoint etrs89 {lat_deg * kDegree_rad, lon_deg * kDegree_rad,
                                            lat_deg * 20};
                const SlovakPosition p = transformation.Forward(etrs89);
                const GeodeticPoint back = transformation.Inverse(p.x_m, p.y_m, p.bpvHeight_m);
                // 1e-12 rad is 0.006 mm.
                ASSERT_NEAR(back.lat_rad, etrs89.lat_rad, 1e-12) << lat_deg << " " << lon_deg;
                ASSERT_NEAR(back.lon_rad, etrs89.lon_rad, 1e-12) << lat_deg << " " << lon_deg;
                ASSERT_NEAR(back.h_m, etrs89.h_m, 1e-4) << lat_deg << " " << lon_deg;
                ++converted;
            }
        }
        EXPECT_GT(converted, 4000);
    }
}

struct OutsideCase
{
    const char *name;
    double lat_deg;
    double lon_deg;
    bool toSjtsk;
    std::optional<NationalGrid> grid; // none: the point converts
};

void PrintTo(const OutsideCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlovakGridEdges : public testing::TestWithParam<OutsideCase>
{
};

// The quasigeoid reaches 50.0 N and the shift grid only 49.71 N: between
// them jtsk03 converts and gku fails on its shift grid.
TEST_P(SlovakGridEdges, FailNamingTheGrid)
{
    const OutsideCase &c = GetParam();
    const SlovakTransformation transformation = SlovakTransformation::BuiltIn(c.toSjtsk);
    const GeodeticPoint etrs89 {c.lat_deg * kDegree_rad, c.lon_deg * kDegree_rad, 300};
    try {
        const SlovakPosition p = transformation.Forward(etrs89);
        EXPECT_FALSE(c.grid) << "converted to " << p.x_m << " " << p.y_m;
    } catch (const OutsideNationalGrids &error) {
        ASSERT_TRUE(c.grid) << error.what();
        EXPECT_EQ(error.Grid(), *c.grid);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Points, SlovakGridEdges,
        testing::Values(
                OutsideCase {"NorthOfTheShiftJtsk03", 49.85, 19.0, false, std::nullopt},
                OutsideCase {"NorthOfTheShiftGku", 49.85, 19.0, true, NationalGrid::Jtsk03Shift},
                OutsideCase {"PragueJtsk03", 50.08, 14.42, false, NationalGrid::Quasigeoid},
                OutsideCase {"PragueGku", 50.08, 14.42, true, NationalGrid::Quasigeoid},
                OutsideCase {"EastOfTheShiftGku", 48.9, 22.9, true, NationalGrid::Jtsk03Shift},
                OutsideCase {"InsideGku", 48.9, 19.5, true, std::nullopt}),
        [](const testing::TestParamInfo<OutsideCase> &row) { return row.param.name; });

} // namespace
