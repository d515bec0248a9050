// The inverse datum transformation: each step against the datum
// transformation's worked examples read backwards, each step undoing its
// forward step, and its failures.
#include "InverseDatum.h"
#include "AngleUnits.h"
#include "DatumTransformation.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The worked examples of the forward transformation (DatumTransformationTest),
// with their intermediates rounded to the millimetre and their Bessel angles
// to 1e-10 degrees.
struct DatumExample
{
    const char *name;
    double lat_rad, lon_rad, h_m;
    double x_m, y_m, z_m;
    double xSjtsk_m, ySjtsk_m, zSjtsk_m;
    double besselLat_deg, besselLon_deg, besselH_m;
};

void PrintTo(const DatumExample &c, std::ostream *os)
{
    *os << c.name;
}

class InverseDatumWorkedExample : public testing::TestWithParam<DatumExample>
{
};

// Each step starts from the rounded values of the step before it, so each
// tolerance is the rounding of its input carried through: 1e-10 degrees is
// 11 micrometres on the ground, a millimetre is 1.6e-10 rad of latitude.
TEST_P(InverseDatumWorkedExample, ReturnsEachStepsInput)
{
    const DatumExample &ex = GetParam();
    constexpr double mm = 0.0005;

    double xs, ys, zs;
    BesselToGeocentric(ex.besselLat_deg * kDegree_rad, ex.besselLon_deg * kDegree_rad, ex.besselH_m,
                       xs, ys, zs);
    EXPECT_NEAR(xs, ex.xSjtsk_m, 2 * mm);
    EXPECT_NEAR(ys, ex.ySjtsk_m, 2 * mm);
    EXPECT_NEAR(zs, ex.zSjtsk_m, 2 * mm);

    double x, y, z;
    HelmertToWgs84(ex.xSjtsk_m, ex.ySjtsk_m, ex.zSjtsk_m, x, y, z);
    EXPECT_NEAR(x, ex.x_m, 2 * mm);
    EXPECT_NEAR(y, ex.y_m, 2 * mm);
    EXPECT_NEAR(z, ex.z_m, 2 * mm);

    double lat, lon, h;
    GeocentricToWgs84(ex.x_m, ex.y_m, ex.z_m, lat, lon, h);
    EXPECT_NEAR(lat, ex.lat_rad, 2e-10);
    EXPECT_NEAR(lon, ex.lon_rad, 2e-10);
    EXPECT_NEAR(h, ex.h_m, 2 * mm);

    double chainLat = ex.besselLat_deg * kDegree_rad, chainLon = ex.besselLon_deg * kDegree_rad,
           chainH = ex.besselH_m;
    BesselToWgs84(chainLat, chainLon, chainH);
    EXPECT_NEAR(chainLat, ex.lat_rad, 3e-12);
    EXPECT_NEAR(chainLon, ex.lon_rad, 3e-12);
    EXPECT_NEAR(chainH, ex.h_m, 2 * mm);
}

INSTANTIATE_TEST_SUITE_P(
        WorkedExamples, InverseDatumWorkedExample,
        testing::Values(
                DatumExample {"Prague50N14E", 0.8741190670404934, 0.25161830049584916, 300,
                              3971815.905, 1021020.608, 4868972.064, 3971219.729, 1020947.978,
                              4868497.786, 50.0841146990, 14.4177578194, 254.916},
                DatumExample {"Moravia49N17E", 0.8552113334772214, 0.29670597283903605, 250,
                              4009402.319, 1225797.303, 4790747.425, 4008811.835, 1225721.094,
                              4790268.751, 49.0005671906, 17.0013635207, 205.683},
                DatumExample {"Bohemia50N15E", 0.8726646259971648, 0.26179938779914946, 0,
                              3967892.017, 1063193.461, 4862789.038, 3967296.978, 1063120.633,
                              4862313.730, 50.0007525047, 15.0011670422, -44.795},
                DatumExample {"Origin", 0, 0, 0, 6378137, 0, 0, 6377543.712, -248.374, -413.774,
                              -0.0037423202, -0.0022313854, 146.576}),
        [](const testing::TestParamInfo<DatumExample> &row) { return row.param.name; });

// Geocentric points in either frame, from the surface to far above it.
struct GeocentricPoint
{
    const char *name;
    double x_m, y_m, z_m;
};

void PrintTo(const GeocentricPoint &c, std::ostream *os)
{
    *os << c.name;
}

class HelmertInverse : public testing::TestWithParam<GeocentricPoint>
{
};

// The inverse is exact up to rounding, so the forward step returns the point
// to a few nanometres.
TEST_P(HelmertInverse, IsUndoneByTheForwardStep)
{
    const GeocentricPoint &p = GetParam();
    double x, y, z, xs, ys, zs;
    HelmertToWgs84(p.x_m, p.y_m, p.z_m, x, y, z);
    HelmertToSjtsk(x, y, z, xs, ys, zs);
    EXPECT_NEAR(xs, p.x_m, 1e-8);
    EXPECT_NEAR(ys, p.y_m, 1e-8);
    EXPECT_NEAR(zs, p.z_m, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
        Points, HelmertInverse,
        testing::Values(GeocentricPoint {"Prague", 3971219.729, 1020947.978, 4868497.786},
                        GeocentricPoint {"Equator", 6377543.712, -248.374, -413.774},
                        GeocentricPoint {"NorthPole", 0, 0, 6356078.963},
                        GeocentricPoint {"SouthWestEast", -3000000, 4000000, -4000000},
                        GeocentricPoint {"GeostationaryOrbit", 42164000, 0, 0}),
        [](const testing::TestParamInfo<GeocentricPoint> &row) { return row.param.name; });

// The forward step with every parameter negated is the usual shortcut; it
// leaves out the second-order terms that the exact inverse keeps, whose
// size is |w|^2 times the part of the position across the rotation axis:
// 8.3 mm at the surface across the axis (30 deg S 37 deg W), 0.76 mm at
// Prague, which lies near the axis.
TEST(HelmertInverse, NegatedParametersWouldMissByMillimetres)
{
    const GeocentricPoint p {"AcrossTheAxis", 4411366.001, -3324202.716, -3189068.5};
    double x, y, z;
    HelmertToWgs84(p.x_m, p.y_m, p.z_m, x, y, z);
    const double wx = 2.4232005890584939e-5, wy = 7.6928295663736733e-6, wz = 2.5506532576853798e-5,
                 s = 0.999996457;
    const double dx = p.x_m + 570.69, dy = p.y_m + 85.69, dz = p.z_m + 462.84;
    const double shortcutX = (dx - wz * dy + wy * dz) / s;
    const double shortcutY = (wz * dx + dy - wx * dz) / s;
    const double shortcutZ = (-wy * dx + wx * dy + dz) / s;
    EXPECT_GT(std::hypot(shortcutX - x, shortcutY - y, shortcutZ - z), 0.008);
}

TEST(HelmertInverse, OverflowsNearTheDoubleRange)
{
    constexpr double huge = std::numeric_limits<double>::max();
    double x, y, z;
    EXPECT_THROW(HelmertToWgs84(huge, huge, 0, x, y, z), EOverflow);
}

// WGS-84 geodetic points; the inverse must return each from its geocentric
// coordinates.
struct GeodeticPoint
{
    const char *name;
    double lat_deg, lon_deg, h_m;
};

void PrintTo(const GeodeticPoint &c, std::ostream *os)
{
    *os << c.name;
}

class GeocentricToWgs84Inverse : public testing::TestWithParam<GeodeticPoint>
{
};

// Bowring's iteration settles to full precision: the latitude to 2e-15 rad
// (a hundredth of a micrometre) and the height to 1e-8 m however high.
TEST_P(GeocentricToWgs84Inverse, ReturnsTheGeodeticPoint)
{
    const GeodeticPoint &p = GetParam();
    double x, y, z;
    Wgs84ToGeocentric(p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, p.h_m, x, y, z);
    double lat, lon, h;
    GeocentricToWgs84(x, y, z, lat, lon, h);
    EXPECT_NEAR(lat, p.lat_deg * kDegree_rad, 2e-15);
    if (std::fabs(p.lat_deg) < 90) {
        EXPECT_NEAR(lon, p.lon_deg * kDegree_rad, 2e-15);
    }
    EXPECT_NEAR(h, p.h_m, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
        Points, GeocentricToWgs84Inverse,
        testing::Values(GeodeticPoint {"Prague", 50.0833333333, 14.4166666667, 300},
                        GeodeticPoint {"DeadSeaShore", 31.5, 35.5, -430},
                        GeodeticPoint {"Everest", 27.988, 86.925, 8848},
                        GeodeticPoint {"EquatorDateLine", 0, 180, 0},
                        GeodeticPoint {"SouthWest", -33.9, -70.6, 500},
                        GeodeticPoint {"NearNorthPole", 89.999, 10, 0},
                        GeodeticPoint {"NorthPole", 90, 0, 0},
                        GeodeticPoint {"SouthPole", -90, 0, 2800},
                        GeodeticPoint {"DeepMine", 45, 45, -12000},
                        GeodeticPoint {"LowOrbit", 45, -120, 400000},
                        GeodeticPoint {"GeostationaryHeight", 10, 20, 35786000},
                        GeodeticPoint {"DeepInside", 30, 40, -6200000}),
        [](const testing::TestParamInfo<GeodeticPoint> &row) { return row.param.name; });

TEST(GeocentricToWgs84, PolarAxisHasLongitudeZero)
{
    double lat, lon, h;
    // The semi-minor axis b = a (1 - f) is 6356752.314245179 m.
    GeocentricToWgs84(0, 0, -6356852.314245179, lat, lon, h);
    EXPECT_EQ(lat, -std::numbers::pi / 2);
    EXPECT_EQ(lon, 0);
    EXPECT_NEAR(h, 100, 1e-8);
}

TEST(GeocentricToWgs84, NearTheCentreIsInvalid)
{
    double lat = 1, lon = 1, h = 1;
    EXPECT_THROW(GeocentricToWgs84(0, 0, 0, lat, lon, h), EInvalidOp);
    EXPECT_THROW(GeocentricToWgs84(60000, 0, 79999, lat, lon, h), EInvalidOp);
    // Just outside the refused ball the iteration settles.
    GeocentricToWgs84(60000, 0, 80001, lat, lon, h);
    double x, y, z;
    Wgs84ToGeocentric(lat, lon, h, x, y, z);
    EXPECT_NEAR(x, 60000, 1e-8);
    EXPECT_NEAR(z, 80001, 1e-8);
}

} // namespace
