#include "KrovakProjection.h"

#include "ElementaryFunctions.h"
#include "KrovakConstants.h"
#include "KrovakProjectionTrace.h"

using namespace krovak;

void BesselToKrovak(double lat_rad, double lon_rad, double &x_m, double &y_m, KrovakTrace *trace)
{
    const Extended e = kEccentricity;

    const double s = SinCos(lat_rad).sine;
    const double q = StoreDouble(Divide(1 - e * s, 1 + e * s));
    // (1 + s)^2 / (1 - s^2) rather than (1 + s) / (1 - s): at s = -1 this is
    // 0/0, an invalid operation, as the south pole must be.
    const Extended onePlusS = 1.0L + s;
    const Extended r = Divide(onePlusS * onePlusS, 1.0L - Extended(s) * s);
    const double g = StoreDouble(Exponential(e * NaturalLog(q)) * r);
    const double w = StoreDouble(Exponential(kAlpha * NaturalLog(g)) * Extended(kK));

    const double sinU = StoreDouble(Divide(w - 1.0L, w + 1.0L));
    const double cosU = StoreDouble(SquareRoot(1 - Extended(sinU) * sinU));

    const double lambda = StoreDouble(Extended(kAlpha) * lon_rad);
    const auto [sinLambda, cosLambda] = SinCos(lambda);
    // Delta V = alpha (24 deg 50' - L), the sphere longitude counted from the
    // meridian of the cone's pole.
    const double cosDeltaV =
            StoreDouble(Extended(kCosPhi0) * cosLambda + Extended(kSinPhi0) * sinLambda);
    const double sinDeltaV =
            StoreDouble(Extended(kSinPhi0) * cosLambda - Extended(kCosPhi0) * sinLambda);

    const double sinS =
            StoreDouble(Extended(kSinU0) * sinU + (Extended(kCosU0) * cosU) * Extended(cosDeltaV));
    const double cosS = StoreDouble(SquareRoot(1 - Extended(sinS) * sinS));

    const double sinD = StoreDouble(Divide(Extended(sinDeltaV) * cosU, cosS));
    // The principal arcsine, so |D| <= 90 deg: a point beyond 90 deg of
    // oblique longitude receives the mirrored value.
    const double d_rad = Arctan(Divide(sinD, SquareRoot(1 - Extended(sinD) * sinD)));
    const double epsilon_rad = StoreDouble(Extended(kN) * d_rad);
    // R / tan^n(45 deg + S/2).
    const double rho_m = StoreDouble(
            Exponential(-Extended(kN) * NaturalLog(Divide(1.0L + sinS, cosS))) * Extended(kRho0_m));

    if (trace)
        *trace = {s,         q,      static_cast<double>(r),
                  g,         w,      sinU,
                  cosU,      lambda, cosDeltaV,
                  sinDeltaV, sinS,   cosS,
                  sinD,      d_rad,  epsilon_rad,
                  rho_m};

    const auto [sinEpsilon, cosEpsilon] = SinCos(epsilon_rad);
    x_m = StoreDouble(Extended(cosEpsilon) * rho_m);
    y_m = StoreDouble(Extended(sinEpsilon) * rho_m);
}

void BesselToKrovak(double lat_rad, double lon_rad, double &x_m, double &y_m)
{
    BesselToKrovak(lat_rad, lon_rad, x_m, y_m, nullptr);
}
