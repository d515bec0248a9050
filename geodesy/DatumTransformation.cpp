#include "DatumTransformation.h"

#include "DatumConstants.h"
#include "DatumTransformationTrace.h"
#include "ElementaryFunctions.h"
#include "GeodeticToGeocentric.h"

using namespace datum;

namespace {

// Coordinates below this magnitude leave no sum or product of the steps
// beyond the double range: the largest, p + X of the longitude, is at most
// (1 + sqrt 2) times the largest coordinate. Beyond it a double sum could
// overflow where the value it stands for, and the result, fit a double.
constexpr double kLargestSafeLength_m = 0x1p1020;

// Lengths beyond that bound are carried at a sixteenth. A power of two
// scales every rounding alike, so the results are those of arithmetic
// without an exponent limit; a coordinate small enough to lose bits at a
// sixteenth is far below what rounding the large one already drops.
constexpr double kLengthScale = 0x1p-4;

// p, the distance from the polar axis, bounds |X| and |Y|.
bool IsBeyondSafeRange(double p_m, double z_m)
{
    return p_m >= kLargestSafeLength_m || std::fabs(z_m) >= kLargestSafeLength_m;
}

// The Helmert step, unchecked, on lengths given at translationScale times
// their size; the translation is scaled alike.
inline void HelmertSums(double x, double y, double z, double translationScale, double &xSjtsk,
                        double &ySjtsk, double &zSjtsk)
{
    // (X', Y', Z') = T + s * M * (X, Y, Z): the scale applies to the rotated
    // vector and the translation is added last. M is the small-angle
    // rotation matrix of the coordinate-frame convention.
    xSjtsk = (x + kRotationZ_rad * y - kRotationY_rad * z) * kScale +
            kTranslationX_m * translationScale;
    ySjtsk = (-kRotationZ_rad * x + y + kRotationX_rad * z) * kScale +
            kTranslationY_m * translationScale;
    zSjtsk = (kRotationY_rad * x - kRotationX_rad * y + z) * kScale +
            kTranslationZ_m * translationScale;
}

// The length scale of Bowring's step: lengths beyond the safe range are
// given to it at a sixteenth, all others as they are. One instance for
// either, so the usual one is compiled for a scale of 1 alone.
template<bool kBeyondSafeRange>
constexpr double kStepLengthScale = kBeyondSafeRange ? kLengthScale : 1;

// Bowring's one pass on lengths given at their scale, p among them; the
// semi-major axis is scaled alike and the height written at its full size.
// Writes the latitude, then the height, then the longitude.
template<bool kBeyondSafeRange>
void BowringAtScale(double x, double y, double z, double p, double &lat_rad, double &lon_rad,
                    double &h_m, BowringTrace *trace)
{
    constexpr double lengthScale = kStepLengthScale<kBeyondSafeRange>;
    const double a = kBesselSemiMajorAxis_m * lengthScale;
    const double q = kBesselAxisRatioInverse;
    const double e2 = kBesselEccentricitySquared;

    const double theta_rad = Arctan(Divide(z * q, p));
    const auto [sinTheta, cosTheta] = SinCos(theta_rad);

    const double sinTheta3 = sinTheta * sinTheta * sinTheta;
    const double cosTheta3 = cosTheta * cosTheta * cosTheta;
    const double numerator = z + sinTheta3 * (e2 * q * a);
    const double denominator = p - cosTheta3 * (a * e2);
    const double t = CheckedDouble(Divide(numerator, denominator));
    if (trace) {
        trace->p_m = p / lengthScale;
        trace->theta_rad = theta_rad;
        trace->t = t;
    }

    lat_rad = Arctan(t);
    // p / cos B - a / sqrt(1 - e^2 sin^2 B), written with tan B alone.
    // The squares could overflow where t is huge, near the axis.
    const double axisRatio = static_cast<double>(kBesselAxisRatio); // sqrt(1 - e^2)
    h_m = CheckedDouble(Hypotenuse(t, 1) * (p - a / Hypotenuse(t * axisRatio, 1)) / lengthScale);
    // The half-angle form gives the longitude in (-pi, pi) from one
    // arctangent; it fails where p + X vanishes, on the 180 degree meridian.
    lon_rad = CheckedDouble(2 * Arctan(Divide(y, p + x)));
}

} // namespace

void Wgs84ToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                       double &z_m, GeocentricTrace *trace)
{
    GeodeticToGeocentric({kWgs84SemiMajorAxis_m, kWgs84EccentricitySquared}, lat_rad, lon_rad, h_m,
                         x_m, y_m, z_m, trace ? &trace->primeVerticalRadius_m : nullptr);
}

void Wgs84ToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                       double &z_m)
{
    Wgs84ToGeocentric(lat_rad, lon_rad, h_m, x_m, y_m, z_m, nullptr);
}

void HelmertToSjtsk(double x_m, double y_m, double z_m, double &xSjtsk_m, double &ySjtsk_m,
                    double &zSjtsk_m)
{
    double x, y, z;
    HelmertSums(x_m, y_m, z_m, 1, x, y, z);
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
        xSjtsk_m = x;
        ySjtsk_m = y;
        zSjtsk_m = z;
        return;
    }
    // A sum beyond the double range, or an input that is not finite. The
    // sums, the scale and the shift are homogeneous in the lengths, so at a
    // sixteenth the same roundings happen and only the scaling back can
    // overflow; a NaN stays an invalid operation.
    HelmertSums(x_m * kLengthScale, y_m * kLengthScale, z_m * kLengthScale, kLengthScale, x, y, z);
    xSjtsk_m = CheckedDouble(x / kLengthScale);
    ySjtsk_m = CheckedDouble(y / kLengthScale);
    zSjtsk_m = CheckedDouble(z / kLengthScale);
}

void GeocentricToBessel(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                        double &h_m, BowringTrace *trace)
{
    // Without overflow of the squares, so p is finite for any pair of
    // doubles whose distance from the axis fits a double.
    const double p_m = Hypotenuse(y_m, x_m);
    if (IsBeyondSafeRange(p_m, z_m)) {
        // Bowring's formula is homogeneous in the lengths and the semi-major
        // axis: at a fraction, the angles are those of arithmetic without an
        // exponent limit, and only the height is scaled back.
        BowringAtScale<true>(x_m * kLengthScale, y_m * kLengthScale, z_m * kLengthScale,
                             p_m * kLengthScale, lat_rad, lon_rad, h_m, trace);
        return;
    }
    BowringAtScale<false>(x_m, y_m, z_m, p_m, lat_rad, lon_rad, h_m, trace);
}

void GeocentricToBessel(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                        double &h_m)
{
    GeocentricToBessel(x_m, y_m, z_m, lat_rad, lon_rad, h_m, nullptr);
}

void Wgs84ToBessel(double &lat_rad, double &lon_rad, double &h_m)
{
    double x_m, y_m, z_m;
    Wgs84ToGeocentric(lat_rad, lon_rad, h_m, x_m, y_m, z_m);
    double xSjtsk_m, ySjtsk_m, zSjtsk_m;
    HelmertToSjtsk(x_m, y_m, z_m, xSjtsk_m, ySjtsk_m, zSjtsk_m);
    GeocentricToBessel(xSjtsk_m, ySjtsk_m, zSjtsk_m, lat_rad, lon_rad, h_m);
}
