// ČÚZK's national transformation over the grids committed with the program:
// ČÚZK's published example, points of an independent implementation of the
// method with the same table, the inverse undoing the forward over the
// table's area, and the failures outside the grids.
#include "CuzkTransformation.h"
#include "AngleUnits.h"
#include "Etrs89Datum.h"
#include "ModifiedKrovak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const CuzkTransformation &Transformation()
{
    static const CuzkTransformation transformation =
            CuzkTransformation::LoadFrom(PREPOCET_GRID_FOLDER);
    return transformation;
}

double Dms(double degrees, double minutes, double seconds)
{
    return (degrees + minutes / 60 + seconds / 3600) * kDegree_rad;
}

// ČÚZK's example: ETRS89 49°59'35.90464" N, 13°59'47.856" E, h 922.21 m on
// the S-JTSK/05 plane at Y 5774386.414, X 6049151.322 with Bpv 876.563.
// The example's S-JTSK coordinates (Y 774386.424, X 1049151.327) predate the
// 2017 correction table used here, which puts them 1 to 2 cm away;
// IndependentImplementationWithTheSameTable checks that step.
TEST(CuzkTransformation, PublishedExample)
{
    const GeodeticPoint etrs89 {Dms(49, 59, 35.90464), Dms(13, 59, 47.856), 922.21};
    const NationalPosition national = Transformation().Forward(etrs89);
    EXPECT_NEAR(national.y05_m, 5774386.414, 0.0005);
    EXPECT_NEAR(national.x05_m, 6049151.322, 0.0005);
    EXPECT_NEAR(national.bpvHeight_m, 876.563, 0.0005);

    const GeodeticPoint back =
            Transformation().Inverse(national.x_m, national.y_m, national.bpvHeight_m);
    // 1e-10 rad is 0.6 mm on the ground.
    EXPECT_NEAR(back.lat_rad, etrs89.lat_rad, 1e-10);
    EXPECT_NEAR(back.lon_rad, etrs89.lon_rad, 1e-10);
    EXPECT_NEAR(back.h_m, etrs89.h_m, 0.0005);
}

// EPSG Guidance Note 7-2's example of the Modified Krovak projection, given
// to the centimetre: S-JTSK/05 50°12'32.442" N, 16°50'59.179" E.
TEST(CuzkTransformation, ModifiedKrovakGuidanceNoteExample)
{
    double x05_m = 0, y05_m = 0;
    BesselToModifiedKrovak(Dms(50, 12, 32.442), Dms(16, 50, 59.179), x05_m, y05_m);
    EXPECT_NEAR(x05_m, 6050538.71, 0.005);
    EXPECT_NEAR(y05_m, 5568990.91, 0.005);
    double lat_rad = 0, lon_rad = 0;
    ModifiedKrovakToBessel(x05_m, y05_m, lat_rad, lon_rad);
    EXPECT_NEAR(lat_rad, Dms(50, 12, 32.442), 1e-12);
    EXPECT_NEAR(lon_rad, Dms(16, 50, 59.179), 1e-12);
}

// ČÚZK's online calculator, as PROJ quotes it in validating its Modified
// Krovak: S-JTSK/05 easting -5568990.91, northing -6050538.71 (and Bpv
// 100 m) is ETRS89 50.208297081 N, 16.848326835 E. The Bessel height, near
// the Baltic one in Czechia, moves the point by hundredths of a millimetre.
TEST(CuzkTransformation, NationalCalculatorOnTheSjtsk05Plane)
{
    GeodeticPoint bessel {0, 0, 100};
    ModifiedKrovakToBessel(6050538.71, 5568990.91, bessel.lat_rad, bessel.lon_rad);
    const GeodeticPoint etrs89 = Sjtsk05ToEtrs89(bessel);
    // 2e-9 degrees is 0.2 mm.
    EXPECT_NEAR(etrs89.lat_rad / kDegree_rad, 50.208297081, 2e-9);
    EXPECT_NEAR(etrs89.lon_rad / kDegree_rad, 16.848326835, 2e-9);
}

// Points that an independent implementation of ČÚZK's method (the krovak05
// package, with table v1710) publishes in its tests: ETRS89 at 100 m. It
// interpolates the table its own way, not biquadratically as the table's
// metadata asks, and its S-JTSK values differ from ours by up to 2.1 mm.
TEST(CuzkTransformation, IndependentImplementationWithTheSameTable)
{
    struct Point
    {
        double lat_deg, lon_deg;
        double y05_m, x05_m, y_m, x_m, bpv_m;
    };
    for (const Point &p :
         {Point {50, 14, 5774041.357, 6048448.769, 774041.354, 1048448.752, 54.368},
          Point {50, 15, 5703011.867, 6058147.236, 703011.898, 1058147.296, 55.562},
          Point {50.5, 15, 5695856.617, 6002995.770, 695856.537, 1002995.859, 56.254}}) {
        SCOPED_TRACE(testing::Message() << p.lat_deg << " " << p.lon_deg);
        const NationalPosition national =
                Transformation().Forward({p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, 100});
        EXPECT_NEAR(national.y05_m, p.y05_m, 0.001);
        EXPECT_NEAR(national.x05_m, p.x05_m, 0.001);
        EXPECT_NEAR(national.y_m, p.y_m, 0.0025);
        EXPECT_NEAR(national.x_m, p.x_m, 0.0025);
        EXPECT_NEAR(national.bpvHeight_m, p.bpv_m, 0.001);
    }
}

// Every 0.05 degrees over the table's area: the inverse returns the input
// within a millimetre, horizontally and in height.
TEST(CuzkTransformation, InverseUndoesTheForwardOverTheTable)
{
    constexpr double kEarthRadius_m = 6.38e6;
    int converted = 0;
    double worstHorizontal_m = 0;
    double worstHeight_m = 0;
    for (double lat_deg = 48.5; lat_deg <= 51.1; lat_deg += 0.05) {
        for (double lon_deg = 12.0; lon_deg <= 18.9; lon_deg += 0.05) {
            const GeodeticPoint etrs89 {lat_deg * kDegree_rad, lon_deg * kDegree_rad, 350};
            NationalPosition national {};
            try {
                national = Transformation().Forward(etrs89);
            } catch (const OutsideNationalGrids &) {
                continue;
            }
            const GeodeticPoint back =
                    Transformation().Inverse(national.x_m, national.y_m, national.bpvHeight_m);
            ++converted;
            const double north_m = (back.lat_rad - etrs89.lat_rad) * kEarthRadius_m;
            const double east_m =
                    (back.lon_rad - etrs89.lon_rad) * kEarthRadius_m * std::cos(etrs89.lat_rad);
            worstHorizontal_m = std::max(worstHorizontal_m, std::hypot(north_m, east_m));
            worstHeight_m = std::max(worstHeight_m, std::abs(back.h_m - etrs89.h_m));
        }
    }
    EXPECT_GT(converted, 3000);
    EXPECT_LT(worstHorizontal_m, 0.001);
    EXPECT_LT(worstHeight_m, 0.001);
}

TEST(CuzkTransformation, PointsOutsideTheGridsFailWithTheReason)
{
    // Vienna lies south of the table's nodes with data; Dresden north-west of
    // the geoid model's... both outside what the method covers.
    for (const auto &[lat_deg, lon_deg] : {std::pair {48.21, 16.37}, {51.30, 13.0}, {50.0, 25.0}}) {
        EXPECT_THROW(Transformation().Forward({lat_deg * kDegree_rad, lon_deg * kDegree_rad, 300}),
                     OutsideNationalGrids)
                << lat_deg << " " << lon_deg;
    }
    try {
        Transformation().Inverse(1100000, 300000, 300);
        ADD_FAILURE() << "a point east of the table converted";
    } catch (const OutsideNationalGrids &error) {
        EXPECT_STREQ(error.what(), "outside ČÚZK's correction table between S-JTSK and S-JTSK/05");
    }
}

TEST(CuzkTransformation, MissingGridsAreNamed)
{
    try {
        CuzkTransformation::LoadFrom("/nonexistent-grids");
        ADD_FAILURE() << "grids loaded from a missing folder";
    } catch (const GridFileError &error) {
        EXPECT_STREQ(error.what(),
                     "the grid file '/nonexistent-grids/cz_cuzk_table_-y-x_3_v1710.tif' was not "
                     "found");
    }
}

} // namespace
