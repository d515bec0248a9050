// The Krovak projection against its worked examples, step by step, and its
// failures near the poles and the cone's pole.
#include "KrovakProjection.h"
#include "AngleUnits.h"
#include "DatumTransformation.h"
#include "FloatingPoint.h"
#include "KrovakProjectionTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct KrovakExample
{
    const char *name;
    double lat_rad, lon_rad;
    KrovakTrace expected;
    double x_m, y_m;
};

void PrintTo(const KrovakExample &c, std::ostream *os)
{
    *os << c.name;
}

class KrovakWorkedExample : public testing::TestWithParam<KrovakExample>
{
};

// Intermediates are given to 12 decimals, rho, X and Y to the millimetre.
TEST_P(KrovakWorkedExample, MatchesEveryIntermediate)
{
    const KrovakExample &ex = GetParam();
    const KrovakTrace &want = ex.expected;
    constexpr double twelve = 5e-13;
    constexpr double mm = 0.0005;

    double x, y;
    KrovakTrace got;
    BesselToKrovak(ex.lat_rad, ex.lon_rad, x, y, &got);
    EXPECT_NEAR(got.s, want.s, twelve);
    EXPECT_NEAR(got.q, want.q, twelve);
    EXPECT_NEAR(got.r, want.r, twelve);
    EXPECT_NEAR(got.g, want.g, twelve);
    EXPECT_NEAR(got.w, want.w, twelve);
    EXPECT_NEAR(got.sinU, want.sinU, twelve);
    EXPECT_NEAR(got.cosU, want.cosU, twelve);
    EXPECT_NEAR(got.lambda, want.lambda, twelve);
    EXPECT_NEAR(got.cosDeltaV, want.cosDeltaV, twelve);
    EXPECT_NEAR(got.sinDeltaV, want.sinDeltaV, twelve);
    EXPECT_NEAR(got.sinS, want.sinS, twelve);
    EXPECT_NEAR(got.cosS, want.cosS, twelve);
    EXPECT_NEAR(got.sinD, want.sinD, twelve);
    EXPECT_NEAR(got.d_rad, want.d_rad, twelve);
    EXPECT_NEAR(got.epsilon_rad, want.epsilon_rad, twelve);
    EXPECT_NEAR(got.rho_m, want.rho_m, mm);
    EXPECT_NEAR(x, ex.x_m, mm);
    EXPECT_NEAR(y, ex.y_m, mm);

    double plainX, plainY;
    BesselToKrovak(ex.lat_rad, ex.lon_rad, plainX, plainY);
    EXPECT_EQ(plainX, x);
    EXPECT_EQ(plainY, y);
}

// The inputs are the Bessel coordinates of the datum transformation's worked
// examples.
INSTANTIATE_TEST_SUITE_P(
        WorkedExamples, KrovakWorkedExample,
        testing::Values(
                KrovakExample {"Prague50N14E",
                               0.8741327044436225,
                               0.2516373447031017,
                               {0.766987279905, 0.882068761457, 7.583222406000, 7.505878250662,
                                7.566400912701, 0.766529722297, 0.642208832729, 0.251787697607,
                                0.983502719154, 0.180893342655, 0.980452278730, 0.196757030707,
                                0.590430247996, 0.631591823299, 0.618912430887, 1281044.573},
                               1043423.475,
                               743197.584},
                KrovakExample {"Moravia49N17E",
                               0.8552212328204506,
                               0.2967297707643545,
                               {0.754716074739, 0.883845990145, 7.153816023102, 7.082016020881,
                                7.138872978904, 0.754265731240, 0.656569270281, 0.296907066319,
                                0.990660826956, 0.136349279189, 0.979355844882, 0.202143832690,
                                0.442866574503, 0.458793363626, 0.449582951333, 1316117.503},
                               1185332.835,
                               571971.461},
                KrovakExample {"Bohemia50N15E",
                               0.8726777596825351,
                               0.2618197565280795,
                               {0.766052885223, 0.882203971125, 7.548940652282, 7.472039714581,
                                7.532269188575, 0.765595768746, 0.643321940305, 0.261976193406,
                                0.985294672302, 0.170863713918, 0.980779357754, 0.195120094822,
                                0.563347286530, 0.598431555772, 0.586417865526, 1270394.305},
                               1058147.373,
                               703011.967}),
        [](const testing::TestParamInfo<KrovakExample> &row) { return row.param.name; });

TEST(KrovakProjection, FarPointsStayFinite)
{
    double x, y;
    BesselToKrovak(-6.531580907086e-5, -3.8945022388024e-5, x, y);
    EXPECT_NEAR(x, 6691203.519, 0.0005);
    EXPECT_NEAR(y, 3511595.855, 0.0005);
}

TEST(KrovakProjection, ConePoleMapsNearTheOrigin)
{
    const double lat = 59.7575985626 * kDegree_rad;
    const double lon = (24 + 50.0 / 60) * kDegree_rad;
    double x, y;
    BesselToKrovak(lat, lon, x, y);
    EXPECT_LT(std::fabs(x), 0.3);
    EXPECT_LT(std::fabs(y), 0.3);

    // rho shrinks towards the pole.
    double previousRho = 1e30;
    for (double offset_deg : {1.0, 0.1, 0.01, 0.001}) {
        BesselToKrovak(lat - offset_deg * kDegree_rad, lon, x, y);
        const double rho = std::hypot(x, y);
        EXPECT_LT(rho, previousRho);
        previousRho = rho;
    }
}

TEST(KrovakProjection, ObliqueLongitudeIsMirroredBeyondNinetyDegrees)
{
    // Far to the west the oblique longitude would pass 90 degrees; the
    // principal arcsine keeps |D| <= 90 degrees, so |epsilon| <= n * 90.
    for (double lon_deg = -180; lon_deg < 180; lon_deg += 7.5) {
        double x, y;
        KrovakTrace trace;
        BesselToKrovak(10 * kDegree_rad, lon_deg * kDegree_rad, x, y, &trace);
        EXPECT_LE(std::fabs(trace.d_rad), std::numbers::pi / 2) << lon_deg;
    }
}

TEST(KrovakProjection, PolesFailWithTheirKinds)
{
    constexpr double untouched = 777;
    double x = untouched, y = untouched;
    EXPECT_THROW(BesselToKrovak(std::numbers::pi / 2, 0.3, x, y), EZeroDivide);
    EXPECT_THROW(BesselToKrovak(-std::numbers::pi / 2, 0.3, x, y), EInvalidOp);
    EXPECT_EQ(x, untouched);
    EXPECT_EQ(y, untouched);
}

TEST(KrovakProjection, ObliqueLongitudeOfNinetyDegreesFails)
{
    // sin D peaks at 1 where the oblique longitude D is 90 degrees, west of
    // the Czech lands near the equator; within a decimetre of the peak it
    // rounds to 1, and step 11 divides by zero. This point was found by a
    // ternary search for the peak at B = 0.001 rad.
    double x = 0, y = 0;
    EXPECT_THROW(BesselToKrovak(0.001, -1.1338622692397826, x, y), EZeroDivide);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // A metre away the projection succeeds, D just short of 90 degrees.
    KrovakTrace trace;
    BesselToKrovak(0.001, -1.1338622692397826 + 2e-7, x, y, &trace);
    EXPECT_NEAR(trace.d_rad, std::numbers::pi / 2, 1e-3);
}

} // namespace
