// The datum transformation against its worked examples, step by step, and
// its failures with what they leave written.
#include "DatumTransformation.h"
#include "AngleUnits.h"
#include "DatumConstants.h"
#include "DatumTransformationTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The checks differ in sharpness. A tolerance of 1e-20 is far below the spacing of doubles just
// under 1 (about 1.1e-16), so those lines pass only when the constant rounds to the same double as
// the literal. The long double comparison also covers the bits that the cast to double drops.
TEST(DatumConstants, AreHeldAsListed)
{
    EXPECT_NEAR(double(datum::kWgs84AxisRatio), 0.99664718933525251929, 1e-20);
    EXPECT_EQ(datum::kWgs84AxisRatio, 1.0L - 1.0L / 298.257223563L);
    EXPECT_EQ(datum::kWgs84EccentricitySquared, 0.006694379990141317);
    EXPECT_NEAR(double(datum::kBesselAxisRatio), 0.99665722681841742317, 1e-20);
    EXPECT_EQ(datum::kBesselEccentricitySquared, 0.006674372230621646);
    // The inverse is divided in long double and rounded to double once. Dividing the already
    // rounded ratio could land on a neighbouring double and fail this exact comparison.
    EXPECT_EQ(datum::kBesselAxisRatioInverse, static_cast<double>(1.0L / datum::kBesselAxisRatio));
}

// Each expected value is rounded to the digits given; the tolerance is half
// a unit of the last digit.
struct DatumExample
{
    // Used as the suffix of the generated test's name, so it must be unique and made of ASCII
    // letters and digits only.
    const char *name;
    double lat_rad, lon_rad, h_m;
    double n_m;
    double x_m, y_m, z_m;
    double xSjtsk_m, ySjtsk_m, zSjtsk_m;
    // Bowring's intermediates: the distance from the axis, the auxiliary angle, and the tangent of
    // the Bessel latitude.
    double p_m, theta_rad, t;
    // In degrees, while the input angles above are in radians; the test divides the results by
    // kDegree_rad before comparing.
    double besselLat_deg, besselLon_deg, besselH_m;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DatumExample. Without it a failure would print the struct as raw bytes.
void PrintTo(const DatumExample &c, std::ostream *os)
{
    *os << c.name;
}

class DatumWorkedExample : public testing::TestWithParam<DatumExample>
{
};

// Each step receives the unrounded output of the step before, not the rounded table value, so
// rounding in the table does not build up along the chain. The first expectation to fail points to
// the step that went wrong.
TEST_P(DatumWorkedExample, MatchesEveryIntermediate)
{
    const DatumExample &ex = GetParam();
    // Half a millimetre, because the lengths in the table are given to three decimals.
    constexpr double mm = 0.0005;

    double x, y, z;
    GeocentricTrace geocentric;
    Wgs84ToGeocentric(ex.lat_rad, ex.lon_rad, ex.h_m, x, y, z, &geocentric);
    EXPECT_NEAR(geocentric.primeVerticalRadius_m, ex.n_m, mm);
    EXPECT_NEAR(x, ex.x_m, mm);
    EXPECT_NEAR(y, ex.y_m, mm);
    EXPECT_NEAR(z, ex.z_m, mm);

    double xs, ys, zs;
    HelmertToSjtsk(x, y, z, xs, ys, zs);
    EXPECT_NEAR(xs, ex.xSjtsk_m, mm);
    EXPECT_NEAR(ys, ex.ySjtsk_m, mm);
    EXPECT_NEAR(zs, ex.zSjtsk_m, mm);

    double lat, lon, h;
    BowringTrace bowring;
    GeocentricToBessel(xs, ys, zs, lat, lon, h, &bowring);
    EXPECT_NEAR(bowring.p_m, ex.p_m, mm);
    EXPECT_NEAR(bowring.theta_rad, ex.theta_rad, 5e-13);
    EXPECT_NEAR(bowring.t, ex.t, 5e-13);
    // Ten decimals of a degree give half a unit of 5e-11 degrees, about 6 micrometres on the
    // ground.
    EXPECT_NEAR(lat / kDegree_rad, ex.besselLat_deg, 5e-11);
    EXPECT_NEAR(lon / kDegree_rad, ex.besselLon_deg, 5e-11);
    EXPECT_NEAR(h, ex.besselH_m, mm);

    // The chain in place gives the same values.
    double chainLat = ex.lat_rad, chainLon = ex.lon_rad, chainH = ex.h_m;
    // The arguments are both input and output, hence the copies of the example's values. The
    // comparisons after it are exact, so the chain must round to double at the same places as the
    // three separate calls.
    Wgs84ToBessel(chainLat, chainLon, chainH);
    EXPECT_EQ(chainLat, lat);
    EXPECT_EQ(chainLon, lon);
    EXPECT_EQ(chainH, h);
}

INSTANTIATE_TEST_SUITE_P(
        WorkedExamples, DatumWorkedExample,
        testing::Values(
                DatumExample {"Prague50N14E", 0.8741190670404934, 0.25161830049584916, 300,
                              6390732.796, 3971815.905, 1021020.608, 4868972.064, 3971219.729,
                              1020947.978, 4868497.786, 4100356.193, 0.872484461268, 1.195312978558,
                              50.0841146990, 14.4177578194, 254.916},
                DatumExample {"Moravia49N17E", 0.8552113334772214, 0.29670597283903605, 250,
                              6390331.896, 4009402.319, 1225797.303, 4790747.425, 4008811.835,
                              1225721.094, 4790268.751, 4192011.990, 0.853563067911, 1.150391407097,
                              49.0005671906, 17.0013635207, 205.683},
                DatumExample {"Bohemia50N15E", 0.8726646259971648, 0.26179938779914946, 0,
                              6390702.044, 3967892.017, 1063193.461, 4862789.038, 3967296.978,
                              1063120.633, 4862313.730, 4107270.480, 0.871028515904, 1.191785380243,
                              50.0007525047, 15.0011670422, -44.795}),
        [](const testing::TestParamInfo<DatumExample> &row) { return row.param.name; });

TEST(DatumTransformation, OriginMovesSouthAndWest)
{
    double x, y, z;
    Wgs84ToGeocentric(0, 0, 0, x, y, z);
    EXPECT_EQ(x, 6378137);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    double xs, ys, zs;
    HelmertToSjtsk(x, y, z, xs, ys, zs);
    EXPECT_NEAR(xs, 6377543.712, 0.0005);
    EXPECT_NEAR(ys, -248.374, 0.0005);
    EXPECT_NEAR(zs, -413.774, 0.0005);

    double lat = 0, lon = 0, h = 0;
    Wgs84ToBessel(lat, lon, h);
    EXPECT_NEAR(lat / kDegree_rad, -0.0037423202, 5e-11);
    EXPECT_NEAR(lon / kDegree_rad, -0.0022313854, 5e-11);
    EXPECT_NEAR(h, 146.576, 0.0005);
}

TEST(DatumTransformation, HugeAnglesHaveSineAndCosineZero)
{
    // Starting from 1 shows that the zeros are really written.
    double x = 1, y = 1, z = 1;
    Wgs84ToGeocentric(1e20, 1e20, 0, x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    double xs, ys, zs;
    HelmertToSjtsk(x, y, z, xs, ys, zs);
    EXPECT_EQ(xs, static_cast<double>(datum::kTranslationX_m));
    EXPECT_EQ(ys, static_cast<double>(datum::kTranslationY_m));
    EXPECT_EQ(zs, static_cast<double>(datum::kTranslationZ_m));

    // Sine and cosine of zero put the point at the Earth's centre, so after the shift only the
    // translations are left. Those in X and Y are both negative, which places the longitude
    // between -180 and -90 degrees.
    double lat = 1e20, lon = 1e20, h = 0;
    Wgs84ToBessel(lat, lon, h);
    EXPECT_NEAR(lat / kDegree_rad, 29.3345546508, 5e-11);
    EXPECT_NEAR(lon / kDegree_rad, -171.4607413045, 5e-11);
    EXPECT_NEAR(h, -6381849.362, 0.0005);

    // 2^63 is the first magnitude treated so; just below it the sine is real.
    Wgs84ToGeocentric(0x1p63, 0, 0, x, y, z);
    EXPECT_EQ(x, 0);
    Wgs84ToGeocentric(std::nextafter(0x1p63, 0.0), 0, 0, x, y, z);
    EXPECT_NE(x, 0);
}

// The longitude is 2 atan(Y / (p + X)), and p is rounded to a double, whose spacing here is 2^-30
// m. The exact p + X is about 7.8e-10 m and becomes one such step, 9.3e-10 m. The result is
// therefore pi - 2 * 0.1 * 9.3e-10 / 0.01, or pi - 1.86e-8, which is the value expected here.
TEST(DatumTransformation, LongitudeNearTheAntimeridian)
{
    double lat, lon, h;
    GeocentricToBessel(-6377000, 0.1, 100, lat, lon, h);
    EXPECT_NEAR(lat, 1.578672792839e-5, 5e-18);
    EXPECT_NEAR(lon, 3.14159263496334, 5e-15);
    EXPECT_NEAR(h, -397.154, 0.0005);
}

// What a failing GeocentricToBessel leaves in its outputs.
struct BowringFailure
{
    const char *name;
    double x_m, y_m, z_m;
    // A nonzero number divided by zero raises ZeroDivide; zero divided by zero raises InvalidOp.
    enum Kind { ZeroDivide, InvalidOp } kind;
    // True when the failure comes in the longitude, which is computed after latitude and height
    // are stored.
    bool latitudeAndHeightWritten;
};

void PrintTo(const BowringFailure &c, std::ostream *os)
{
    *os << c.name;
}

class GeocentricToBesselFailure : public testing::TestWithParam<BowringFailure>
{
};

TEST_P(GeocentricToBesselFailure, RaisesItsKindAndWritesOnlyWhatPrecedes)
{
    const BowringFailure &f = GetParam();
    // A marker that none of the cases produces as a result, so a changed output means it was
    // written.
    constexpr double untouched = 12345;
    double lat = untouched, lon = untouched, h = untouched;
    if (f.kind == BowringFailure::ZeroDivide)
        EXPECT_THROW(GeocentricToBessel(f.x_m, f.y_m, f.z_m, lat, lon, h), EZeroDivide);
    else
        EXPECT_THROW(GeocentricToBessel(f.x_m, f.y_m, f.z_m, lat, lon, h), EInvalidOp);
    // Longitude is the last output, so it stays unwritten in every failing case.
    EXPECT_EQ(lon, untouched);
    if (f.latitudeAndHeightWritten) {
        EXPECT_NE(lat, untouched);
        EXPECT_NE(h, untouched);
    } else {
        EXPECT_EQ(lat, untouched);
        EXPECT_EQ(h, untouched);
    }
}

// On the axis p is 0, and the first quotient, Z over p, fails before anything is stored. On the
// antimeridian the last one, Y / (p + X), fails. With Y = 0.05 m, p exceeds 6377000 by only 2e-10
// m, less than half the spacing of doubles there, so p + X is exactly 0. Y = 0 turns the same
// division into 0 / 0.
INSTANTIATE_TEST_SUITE_P(
        Failures, GeocentricToBesselFailure,
        testing::Values(BowringFailure {"PolarAxis", 0, 0, 6356000, BowringFailure::ZeroDivide,
                                        false},
                        BowringFailure {"Centre", 0, 0, 0, BowringFailure::InvalidOp, false},
                        // About 42.6 km from the centre the denominator p - a e^2 cos^3 theta
                        // passes through zero; this point, found by bisecting on p, hits
                        // it exactly.
                        BowringFailure {"DenominatorZero", 42563.653237864608, 0, 203.5,
                                        BowringFailure::ZeroDivide, false},
                        BowringFailure {"AntimeridianOffAxis", -6377000, 0.05, 100,
                                        BowringFailure::ZeroDivide, true},
                        BowringFailure {"AntimeridianOnAxis", -6377000, 0, 100,
                                        BowringFailure::InvalidOp, true}),
        [](const testing::TestParamInfo<BowringFailure> &row) { return row.param.name; });

// The S-JTSK Y coordinate of a WGS-84 point on the equator.
double SjtskY(double lon_rad)
{
    double x, y, z, xs, ys, zs;
    Wgs84ToGeocentric(0, lon_rad, 0, x, y, z);
    HelmertToSjtsk(x, y, z, xs, ys, zs);
    return ys;
}

TEST(DatumTransformation, ChainFailureLeavesBesselLatitudeAndHeightWithWgsLongitude)
{
    // Bisect for the WGS-84 longitude near 180 degrees that the datum shift
    // puts on the S-JTSK 180 degree meridian, to well below a centimetre.
    double low = 3.0, high = 3.2;
    // The bisection needs a change of sign: Y is about +900 km at 3.0 rad and -372 km at 3.2 rad.
    ASSERT_LT(SjtskY(low) * SjtskY(high), 0);
    // Runs until low and high are adjacent doubles. Each pass keeps the sign change between them,
    // with low on the positive side.
    while (std::nextafter(low, high) != high) {
        const double middle = low + (high - low) / 2;
        if ((SjtskY(middle) > 0) == (SjtskY(low) > 0))
            low = middle;
        else
            high = middle;
    }
    // For p + X to round to zero, Y must stay below about 0.077 m, where Y^2 / (2 |X|) is half the
    // spacing of doubles near 6378 km. A centimetre is well inside that.
    ASSERT_LT(std::fabs(SjtskY(low)), 0.01);

    double lat = 0, lon = low, h = 0;
    // Whether the remaining Y is tiny or exactly zero decides between a zero divide and an invalid
    // operation, so the test names neither.
    EXPECT_THROW(Wgs84ToBessel(lat, lon, h), EMathError);
    EXPECT_EQ(lon, low);
    EXPECT_NE(lat, 0);
    EXPECT_NE(h, 0);
}

TEST(DatumTransformation, OverflowNearTheDoubleRange)
{
    constexpr double huge = std::numeric_limits<double>::max();
    double x, y, z;
    // The rotation adds about 25 ppm of Y to X and the scale takes back only 3.5 ppm, so the sum
    // stays above the largest double.
    EXPECT_THROW(HelmertToSjtsk(huge, huge, 0, x, y, z), EOverflow);
    double lat, lon, h;
    // The distance from the axis exceeds the double range.
    EXPECT_THROW(GeocentricToBessel(huge, huge, 0, lat, lon, h), EOverflow);
    // Squares beyond the double range are fine in extended precision.
    GeocentricToBessel(1e200, 1e200, 1e200, lat, lon, h);
    // With X = Y the quotient is 1 / (sqrt 2 + 1), the tangent of 22.5 degrees, and doubling the
    // angle gives pi / 4.
    EXPECT_NEAR(lon, std::numbers::pi / 4, 1e-15);
    EXPECT_TRUE(std::isfinite(h));
}

// The three steps with every expression in extended precision and a double
// stored only at each step's outputs and where a value is marked as one:
// the reference for lengths near the double range, where a double sum of
// the steps could overflow though the value it stands for fits.
void ExtendedWgs84ToBessel(double &lat_rad, double &lon_rad, double &h_m)
{
    using namespace datum;
    // The braces widen the angle first, which selects the extended overloads of sine and cosine.
    // All three arguments are read before the end of the function overwrites them.
    const Extended sinLat = std::sin(Extended {lat_rad}), cosLat = std::cos(Extended {lat_rad});
    const Extended sinLon = std::sin(Extended {lon_rad}), cosLon = std::cos(Extended {lon_rad});
    const double e2W = kWgs84EccentricitySquared;
    const auto n =
            static_cast<double>(kWgs84SemiMajorAxis_m / std::sqrt(1 - sinLat * sinLat * e2W));
    const auto x = static_cast<double>(cosLon * (cosLat * (Extended {n} + h_m)));
    const auto y = static_cast<double>(sinLon * (cosLat * (Extended {n} + h_m)));
    const auto z = static_cast<double>(sinLat * ((1 - Extended {e2W}) * n + h_m));

    const Extended wx = kRotationX_rad, wy = kRotationY_rad, wz = kRotationZ_rad;
    // Rotation by small angles, then scale, then translation. The cast encloses the whole
    // expression, so a sum beyond the double range may still be scaled back inside it.
    const auto xs = static_cast<double>((x + wz * y - wy * z) * kScale + kTranslationX_m);
    const auto ys = static_cast<double>((-wz * x + y + wx * z) * kScale + kTranslationY_m);
    const auto zs = static_cast<double>((wy * x - wx * y + z) * kScale + kTranslationZ_m);

    const Extended a = kBesselSemiMajorAxis_m, q = kBesselAxisRatioInverse;
    const Extended e2B = kBesselEccentricitySquared;
    const auto p = static_cast<double>(std::sqrt(Extended {ys} * ys + Extended {xs} * xs));
    const auto theta = static_cast<double>(std::atan(zs * q / p));
    const auto sinTheta = static_cast<double>(std::sin(Extended {theta}));
    const auto cosTheta = static_cast<double>(std::cos(Extended {theta}));
    // e2B * q * a is the second eccentricity squared times the semi-minor axis, since q is a / b
    // and q squared is 1 / (1 - e2B).
    const Extended numerator = zs + Extended {sinTheta} * sinTheta * sinTheta * (e2B * q * a);
    const Extended denominator = p - Extended {cosTheta} * cosTheta * cosTheta * (a * e2B);
    const auto t = static_cast<double>(numerator / denominator);
    lat_rad = static_cast<double>(std::atan(Extended {t}));
    // The height written through t alone: sqrt(t^2 + 1) is 1 / cos of the latitude, and the
    // quotient is the ellipsoid's own distance from the axis at that latitude. No sine or cosine
    // of the result is needed.
    h_m = static_cast<double>(std::sqrt(Extended {t} * t + 1) *
                              (p - a / std::sqrt(Extended {t} * t * (1 - e2B) + 1)));
    // The half-angle form gives the full range of longitudes without a case for each quadrant.
    // Widening p keeps p + xs finite: at latitude 50 and height 1.5e308, p is about 0.96e308 and X
    // 0.93e308, and their sum is above the largest double, 1.798e308.
    lon_rad = static_cast<double>(2 * std::atan(ys / (Extended {p} + xs)));
}

struct FarPoint
{
    double lat_deg, lon_deg, h_m;
};

TEST(DatumTransformation, LengthsNearTheDoubleRangeGiveTheExtendedResults)
{
    // Heights that put p + X, or Z times the axis ratio, beyond the double
    // range, and neighbours that stay inside it, at places of every sign.
    for (const FarPoint point : {FarPoint {50.0833333333, 14.4166666667, 1.5e308},
                                 FarPoint {50.0833333333, 14.4166666667, -1.5e308},
                                 FarPoint {50.0833333333, 14.4166666667, 1.79e308},
                                 FarPoint {50.0833333333, 14.4166666667, 1e307},
                                 FarPoint {50.0833333333, 14.4166666667, 1.1e307},
                                 FarPoint {0, 0, 1.7e308}, FarPoint {89.9, 10, 1.78e308},
                                 FarPoint {-35, -170, 1.6e308}, FarPoint {-80, 120, -1.7e308}}) {
        SCOPED_TRACE(testing::Message()
                     << point.lat_deg << ", " << point.lon_deg << ", " << point.h_m);
        const double lat_rad = point.lat_deg * std::numbers::pi / 180;
        const double lon_rad = point.lon_deg * std::numbers::pi / 180;
        double lat = lat_rad, lon = lon_rad, h = point.h_m;
        Wgs84ToBessel(lat, lon, h);
        double refLat = lat_rad, refLon = lon_rad, refH = point.h_m;
        ExtendedWgs84ToBessel(refLat, refLon, refH);
        EXPECT_NEAR(lat, refLat, 1e-14);
        EXPECT_NEAR(lon, refLon, 1e-14);
        // The tolerance is relative, because neighbouring doubles near 1e308 are about 2e292
        // apart.
        EXPECT_NEAR(h, refH, std::fabs(refH) * 1e-14);
    }
}

TEST(DatumTransformation, HelmertSumBeyondTheDoubleRangeScaledBackInside)
{
    // X + wZ Y exceeds the largest double by 2.7 ppm, and the scale of
    // -3.543 ppm brings it back: only the result is stored as a double.
    constexpr double huge = std::numeric_limits<double>::max();
    double x, y, z;
    // In ppm of the largest double, X starts at -10, the rotation term adds about 12.7, and the
    // scale takes off 3.5, which leaves the result just under the limit.
    HelmertToSjtsk(huge * (1 - 1e-5), huge / 2, 0, x, y, z);
    const Extended expected =
            (Extended {huge * (1 - 1e-5)} + Extended {datum::kRotationZ_rad} * (huge / 2)) *
                    datum::kScale +
            datum::kTranslationX_m;
    EXPECT_NEAR(x, static_cast<double>(expected), huge * 1e-15);
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_TRUE(std::isfinite(z));
    // Beyond what the scale takes back it overflows.
    EXPECT_THROW(HelmertToSjtsk(huge, huge / 2, 0, x, y, z), EOverflow);
}

// Finite angles from 2^63 up count as having zero sine and cosine, but NaN and infinity must raise
// instead of quietly giving the Earth's centre.
TEST(DatumTransformation, NonFiniteAnglesAreInvalid)
{
    double x, y, z;
    EXPECT_THROW(Wgs84ToGeocentric(std::numeric_limits<double>::quiet_NaN(), 0, 0, x, y, z),
                 EInvalidOp);
    EXPECT_THROW(Wgs84ToGeocentric(0, std::numeric_limits<double>::infinity(), 0, x, y, z),
                 EInvalidOp);
}

} // namespace
