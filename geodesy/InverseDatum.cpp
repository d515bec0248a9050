#include "InverseDatum.h"

#include "DatumConstants.h"
#include "ElementaryFunctions.h"
#include "GeodeticToGeocentric.h"

#include <cmath>

using namespace datum;

namespace {

// e'^2 b = e^2 a / c, Bowring's factor on sin^3 of the parametric latitude.
constexpr double kSecondEccentricityTimesMinorAxis_m =
        static_cast<double>(kWgs84EccentricitySquared * kWgs84SemiMajorAxis_m / kWgs84AxisRatio);

// Within e'^2 b (42.8 km) of the centre lies the evolute of the meridian
// ellipse, where a point has more than one foot on the ellipsoid; near it
// Bowring's iteration converges slowly or circles. Beyond this radius it
// settles in at most five steps, two or three near the surface, and the
// latitude stays within +-90 degrees. A point nearer the centre, over
// 6000 km below the surface, is an invalid operation.
constexpr double kNearestPointToCentre_m = 100000;

// Successive latitudes this close (one unit of the last place at 1 rad,
// about a nanometre on the ground) mean the iteration has settled; the
// bound on the steps only guards the loop.
constexpr double kSettledLatitude_rad = 0x1p-52;
constexpr int kMaxBowringSteps = 8;

} // namespace

void BesselToGeocentric(double lat_rad, double lon_rad, double h_m, double &x_m, double &y_m,
                        double &z_m)
{
    GeodeticToGeocentric({kBesselSemiMajorAxis_m, kBesselEccentricitySquared}, lat_rad, lon_rad,
                         h_m, x_m, y_m, z_m);
}

void HelmertToWgs84(double xSjtsk_m, double ySjtsk_m, double zSjtsk_m, double &x_m, double &y_m,
                    double &z_m)
{
    // HelmertToSjtsk is X' = T + s (I + A) X with A the skew-symmetric matrix
    // of the small rotation angles w, so X = (I + A)^-1 (X' - T) / s. Since
    // A w = 0 and A^2 = w w^T - |w|^2 I, (I + A)^-1 is
    // (I - A + w w^T) / (1 + |w|^2) exactly. Merely negating the angles
    // would drop the w w^T and |w|^2 terms, which reach 8 mm at the Earth's
    // surface.
    const double wx = kRotationX_rad, wy = kRotationY_rad, wz = kRotationZ_rad;
    const double dx = xSjtsk_m - kTranslationX_m;
    const double dy = ySjtsk_m - kTranslationY_m;
    const double dz = zSjtsk_m - kTranslationZ_m;
    const double along = wx * dx + wy * dy + wz * dz;
    const double divisor = kScale * (1 + wx * wx + wy * wy + wz * wz);
    x_m = CheckedDouble((dx - wz * dy + wy * dz + wx * along) / divisor);
    y_m = CheckedDouble((wz * dx + dy - wx * dz + wy * along) / divisor);
    z_m = CheckedDouble((-wy * dx + wx * dy + dz + wz * along) / divisor);
}

void GeocentricToWgs84(double x_m, double y_m, double z_m, double &lat_rad, double &lon_rad,
                       double &h_m)
{
    const double a = kWgs84SemiMajorAxis_m;
    const double c = static_cast<double>(kWgs84AxisRatio); // b / a
    const double e2 = kWgs84EccentricitySquared;
    const double p_m = Hypotenuse(x_m, y_m);
    if (!(Hypotenuse(p_m, z_m) >= kNearestPointToCentre_m))
        RaiseInvalidOp();

    // Bowring: from the parametric latitude beta of the current estimate,
    // tan B = (Z + e'^2 b sin^3 beta) / (p - e^2 a cos^3 beta), and then
    // tan beta = c tan B; the first beta is that of the point itself. The
    // angles are carried as directions (cosine, sine), scaled and then
    // normalised, which spares two arctangents, a sine and a cosine a step.
    // The lengths are formed without overflow of their squares, far from
    // the Earth as near it.
    double cosBeta = c * p_m, sinBeta = z_m;
    double cosLat = 0, sinLat = 0;
    for (int step = 0; step < kMaxBowringSteps; ++step) {
        const double betaScale = 1 / Hypotenuse(cosBeta, sinBeta);
        cosBeta *= betaScale;
        sinBeta *= betaScale;
        const double towardsZ =
                z_m + sinBeta * sinBeta * sinBeta * kSecondEccentricityTimesMinorAxis_m;
        const double outwards = p_m - cosBeta * cosBeta * cosBeta * (e2 * a);
        const double latScale = 1 / Hypotenuse(towardsZ, outwards);
        const double nextCos = outwards * latScale, nextSin = towardsZ * latScale;
        // The sine of the change of latitude.
        const bool settled =
                step > 0 && std::fabs(nextSin * cosLat - nextCos * sinLat) <= kSettledLatitude_rad;
        cosLat = nextCos;
        sinLat = nextSin;
        if (settled)
            break;
        cosBeta = cosLat;
        sinBeta = c * sinLat;
    }

    // p cos B + Z sin B - N (1 - e^2 sin^2 B) is the height along the normal
    // with no cancellation at any latitude, and an error in B changes it
    // only to second order.
    h_m = CheckedDouble(p_m * cosLat + z_m * sinLat - a * std::sqrt(1.0 - e2 * sinLat * sinLat));
    lat_rad = Arctan2(sinLat, cosLat);
    lon_rad = p_m == 0 ? 0.0 : Arctan2(y_m, x_m);
}

void BesselToWgs84(double &lat_rad, double &lon_rad, double &h_m)
{
    double xSjtsk_m, ySjtsk_m, zSjtsk_m;
    BesselToGeocentric(lat_rad, lon_rad, h_m, xSjtsk_m, ySjtsk_m, zSjtsk_m);
    double x_m, y_m, z_m;
    HelmertToWgs84(xSjtsk_m, ySjtsk_m, zSjtsk_m, x_m, y_m, z_m);
    GeocentricToWgs84(x_m, y_m, z_m, lat_rad, lon_rad, h_m);
}
