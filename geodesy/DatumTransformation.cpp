#include "DatumTransformation.h"

#include "DatumConstants.h"
#include "DatumTransformationTrace.h"
#include "ElementaryFunctions.h"

using namespace datum;

void Wgs84ToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                       double &z_m, GeocentricTrace *trace)
{
    const double e2 = kWgs84EccentricitySquared;
    const auto [sinLat, cosLat] = SinCos(lat_rad);
    const auto [sinLon, cosLon] = SinCos(lon_rad);

    // The radicand is never below 1 - e^2, so the root cannot fail.
    const double n_m = kWgs84SemiMajorAxis_m / std::sqrt(1.0 - sinLat * sinLat * e2);
    if (trace)
        trace->primeVerticalRadius_m = n_m;

    const double radial_m = cosLat * (n_m + h_m);
    x_m = CheckedDouble(cosLon * radial_m);
    y_m = CheckedDouble(sinLon * radial_m);
    z_m = CheckedDouble(sinLat * ((1.0 - e2) * n_m + h_m));
}

void Wgs84ToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                       double &z_m)
{
    Wgs84ToGeocentric(lat_rad, lon_rad, h_m, x_m, y_m, z_m, nullptr);
}

void HelmertToSjtsk(double x_m, double y_m, double z_m, double &xSjtsk_m, double &ySjtsk_m,
                    double &zSjtsk_m)
{
    // (X', Y', Z') = T + s * M * (X, Y, Z): the scale applies to the rotated
    // vector and the translation is added last. M is the small-angle
    // rotation matrix of the coordinate-frame convention.
    const double x = x_m, y = y_m, z = z_m;
    xSjtsk_m =
            CheckedDouble((x + kRotationZ_rad * y - kRotationY_rad * z) * kScale + kTranslationX_m);
    ySjtsk_m = CheckedDouble((-kRotationZ_rad * x + y + kRotationX_rad * z) * kScale +
                             kTranslationY_m);
    zSjtsk_m =
            CheckedDouble((kRotationY_rad * x - kRotationX_rad * y + z) * kScale + kTranslationZ_m);
}

void GeocentricToBessel(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                        double &h_m, BowringTrace *trace)
{
    const double x = x_m, y = y_m, z = z_m;
    const double a = kBesselSemiMajorAxis_m;
    const double q = kBesselAxisRatioInverse;

    // Without overflow of the squares, so p is finite for any pair of
    // doubles whose distance from the axis fits a double.
    const double p_m = Hypotenuse(y, x);
    const double e2 = kBesselEccentricitySquared;

    const double theta_rad = Arctan(Divide(z * q, p_m));
    const auto [sinTheta, cosTheta] = SinCos(theta_rad);

    const double sinTheta3 = sinTheta * sinTheta * sinTheta;
    const double cosTheta3 = cosTheta * cosTheta * cosTheta;
    const double numerator = z + sinTheta3 * (e2 * q * a);
    const double denominator = p_m - cosTheta3 * (a * e2);
    const double t = CheckedDouble(Divide(numerator, denominator));
    if (trace) {
        trace->p_m = p_m;
        trace->theta_rad = theta_rad;
        trace->t = t;
    }

    lat_rad = Arctan(t);
    // p / cos B - a / sqrt(1 - e^2 sin^2 B), written with tan B alone.
    // The squares could overflow where t is huge, near the axis.
    const double axisRatio = static_cast<double>(kBesselAxisRatio); // sqrt(1 - e^2)
    h_m = CheckedDouble(Hypotenuse(t, 1) * (p_m - a / Hypotenuse(t * axisRatio, 1)));
    // The half-angle form gives the longitude in (-pi, pi) from one
    // arctangent; it fails where p + X vanishes, on the 180 degree meridian.
    lon_rad = CheckedDouble(2 * Arctan(Divide(y, p_m + x)));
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
