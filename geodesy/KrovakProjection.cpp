#include "KrovakProjection.h"

#include "ElementaryFunctions.h"
#include "KrovakConstants.h"
#include "KrovakProjectionTrace.h"

using namespace krovak;

void BesselToKrovak(double lat_rad, double lon_rad, double &x_m, double &y_m, KrovakTrace *trace)
{
    const double e = kEccentricity;

    const double s = SinCos(lat_rad).sine;
    const double q = Divide(1 - e * s, 1 + e * s);
    // (1 + s)^2 / (1 - s^2) rather than (1 + s) / (1 - s): at s = -1 this is
    // 0/0, an invalid operation, as the south pole must be.
    const double onePlusS = 1.0 + s;
    const double r = Divide(onePlusS * onePlusS, 1.0 - s * s);
    // ln g = e ln q + ln r, g = exp(e ln q) r: taken as the sum of the two
    // logarithms, which need not wait for the exponential.
    const double logQ = NaturalLog(q);
    const double logG = e * logQ + NaturalLog(r);
    const double w = CheckedDouble(Exponential(kAlpha * logG) * kK);

    const double sinU = Divide(w - 1.0, w + 1.0);
    const double cosU = SquareRoot(1 - sinU * sinU);

    const double lambda = CheckedDouble(kAlpha * lon_rad);
    const auto [sinLambda, cosLambda] = SinCos(lambda);
    // Delta V = alpha (24 deg 50' - L), the sphere longitude counted from the
    // meridian of the cone's pole.
    const double cosDeltaV = kCosPhi0 * cosLambda + kSinPhi0 * sinLambda;
    const double sinDeltaV = kSinPhi0 * cosLambda - kCosPhi0 * sinLambda;

    const double sinS = kSinU0 * sinU + (kCosU0 * cosU) * cosDeltaV;
    const double cosS = SquareRoot(1 - sinS * sinS);

    const double sinD = Divide(sinDeltaV * cosU, cosS);
    // The principal arcsine, so |D| <= 90 deg: a point beyond 90 deg of
    // oblique longitude receives the mirrored value.
    const double d_rad = Arctan(Divide(sinD, SquareRoot(1 - sinD * sinD)));
    const double epsilon_rad = kN * d_rad;
    // R / tan^n(45 deg + S/2).
    const double rho_m =
            CheckedDouble(Exponential(-kN * NaturalLog(Divide(1.0 + sinS, cosS))) * kRho0_m);

    if (trace) {
        const double g = CheckedDouble(Exponential(e * logQ) * r);
        *trace = {s,         q,         r,    g,    w,    sinU,  cosU,        lambda,
                  cosDeltaV, sinDeltaV, sinS, cosS, sinD, d_rad, epsilon_rad, rho_m};
    }

    const auto [sinEpsilon, cosEpsilon] = SinCos(epsilon_rad);
    x_m = cosEpsilon * rho_m;
    y_m = sinEpsilon * rho_m;
}

void BesselToKrovak(double lat_rad, double lon_rad, double &x_m, double &y_m)
{
    BesselToKrovak(lat_rad, lon_rad, x_m, y_m, nullptr);
}
