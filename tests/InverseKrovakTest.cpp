// The inverse Krovak projection against the projection's worked examples
// read backwards, undone by the forward projection, at the cone's pole, and
// its failures.
#include "InverseKrovak.h"
#include "AngleUnits.h"
#include "Exceptions.h"
#include "KrovakProjection.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The worked examples of the forward projection (KrovakProjectionTest):
// Bessel latitude and longitude, and X, Y rounded to the millimetre.
struct KrovakExample
{
    const char *name;
    double lat_rad, lon_rad;
    double x_m, y_m;
};

void PrintTo(const KrovakExample &c, std::ostream *os)
{
    *os << c.name;
}

class InverseKrovakWorkedExample : public testing::TestWithParam<KrovakExample>
{
};

// Half a millimetre is 8e-11 rad of latitude on the ellipsoid and 8e-11 /
// cos B of longitude, 1.3e-10 rad at 50 degrees; the projection's scale is
// below 1.01 in these examples.
TEST_P(InverseKrovakWorkedExample, ReturnsTheBesselPoint)
{
    const KrovakExample &ex = GetParam();
    double lat, lon;
    KrovakToBessel(ex.x_m, ex.y_m, lat, lon);
    EXPECT_NEAR(lat, ex.lat_rad, 1e-10);
    EXPECT_NEAR(lon, ex.lon_rad, 1.5e-10);
}

INSTANTIATE_TEST_SUITE_P(
        WorkedExamples, InverseKrovakWorkedExample,
        testing::Values(KrovakExample {"Prague50N14E", 0.8741327044436225, 0.2516373447031017,
                                       1043423.475, 743197.584},
                        KrovakExample {"Moravia49N17E", 0.8552212328204506, 0.2967297707643545,
                                       1185332.835, 571971.461},
                        KrovakExample {"Bohemia50N15E", 0.8726777596825351, 0.2618197565280795,
                                       1058147.373, 703011.967},
                        KrovakExample {"ImageOfWgs84Origin", -6.531580907086e-5,
                                       -3.8945022388024e-5, 6691203.519, 3511595.855}),
        [](const testing::TestParamInfo<KrovakExample> &row) { return row.param.name; });

struct PlanePoint
{
    const char *name;
    double x_m, y_m;
    double tolerance_m; // what the forward projection holds there
};

void PrintTo(const PlanePoint &c, std::ostream *os)
{
    *os << c.name;
}

class InverseKrovakUndone : public testing::TestWithParam<PlanePoint>
{
};

TEST_P(InverseKrovakUndone, ByTheForwardProjection)
{
    const PlanePoint &p = GetParam();
    double lat, lon, x, y;
    KrovakToBessel(p.x_m, p.y_m, lat, lon);
    BesselToKrovak(lat, lon, x, y);
    EXPECT_NEAR(x, p.x_m, p.tolerance_m);
    EXPECT_NEAR(y, p.y_m, p.tolerance_m);
}

// The round trip holds to a few hundredths of a micrometre where the
// forward projection keeps its digits. It forms cos S as sqrt(1 - sin^2 S),
// which loses them near the cone's pole (0.4 mm at 100 m from it), and the
// oblique longitude by an arcsine, which loses them as it nears 90 degrees
// in the far west.
INSTANTIATE_TEST_SUITE_P(Points, InverseKrovakUndone,
                         testing::Values(PlanePoint {"CzechWest", 1050000, 900000, 5e-8},
                                         PlanePoint {"CzechEast", 1230000, 430000, 5e-8},
                                         PlanePoint {"CzechNorth", 930000, 650000, 5e-8},
                                         PlanePoint {"Lisbon", 1800000, 3000000, 1e-6},
                                         PlanePoint {"Crete", 2600000, 400000, 5e-8},
                                         PlanePoint {"Helsinki", 60000, -20000, 1e-6},
                                         PlanePoint {"HundredMetresFromConePole", 60, 80, 1e-3}),
                         [](const testing::TestParamInfo<PlanePoint> &row) {
                             return row.param.name;
                         });

// The forward projection's documented cone pole: B = 59.7575985626 deg,
// L = 24 deg 50'. A micrometre from it the inverse lands there.
TEST(InverseKrovak, ConePoleNeighbourhoodMapsToTheConePole)
{
    double lat, lon;
    KrovakToBessel(1e-6, 1e-6, lat, lon);
    EXPECT_NEAR(lat / kDegree_rad, 59.7575985626, 1e-9);
    EXPECT_NEAR(lon / kDegree_rad, 24.0 + 50.0 / 60, 1e-9);
}

TEST(InverseKrovak, FailsAtTheConePole)
{
    double lat = 1, lon = 1;
    EXPECT_THROW(KrovakToBessel(0, 0, lat, lon), EZeroDivide);
    EXPECT_EQ(lat, 1);
    EXPECT_EQ(lon, 1);
}

// R / rho, whose logarithm is n times the isometric latitude of S, is
// formed and its logarithm taken in extended precision, whose range no
// quotient of doubles leaves: the nearest plane points to the cone's pole,
// down to the smallest double, still land on it.
TEST(InverseKrovak, NearestPointsToTheConePoleMapToIt)
{
    for (const double x_m : {1e-302, std::numeric_limits<double>::denorm_min()}) {
        double lat, lon;
        KrovakToBessel(x_m, 0, lat, lon);
        EXPECT_NEAR(lat / kDegree_rad, 59.7575985626, 1e-9) << x_m;
        EXPECT_NEAR(lon / kDegree_rad, 24.0 + 50.0 / 60, 1e-9) << x_m;
    }
}

} // namespace
