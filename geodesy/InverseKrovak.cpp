#include "InverseKrovak.h"

#include "ElementaryFunctions.h"
#include "KrovakConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace krovak;

namespace {

constexpr double kEccentricitySquared = kEccentricity * kEccentricity;
constexpr double kOneMinusEccentricitySquared = 1 - kEccentricitySquared;

// Newton's method converges quadratically from a start within e^2 of the
// answer: once a step is below this the next one would be below an ulp.
const double kStepTolerance = std::sqrt(std::numeric_limits<double>::epsilon()) / 10;
// One or two steps suffice everywhere; the bound only guards the loop.
constexpr int kMaxNewtonSteps = 8;

// Beyond this tangent a latitude is 90 degrees to the last bit, conformal
// or ellipsoidal, and the squares below could overflow.
constexpr double kPolarTangent = 1e150;

// ln(k) / 2, the shift between the sphere's and the ellipsoid's isometric
// latitudes.
const double kHalfLogK = 0.5 * NaturalLog(kK);

// sec of an angle from its tangent, which is below kPolarTangent.
double Secant(double tangent)
{
    return std::sqrt(1 + tangent * tangent);
}

// tan chi of the conformal latitude chi whose ellipsoidal latitude has
// tangent tau: sinh(asinh(tau) - e atanh(e sin B)), written with tau alone so
// it stays accurate up to the poles.
double ConformalTangent(double tau)
{
    const double secB = Secant(tau);
    const double sigma =
            HyperbolicSine(kEccentricity * InverseHyperbolicTangent(kEccentricity * tau / secB));
    return Secant(sigma) * tau - sigma * secB;
}

// The tangent of the ellipsoidal latitude whose conformal latitude has
// tangent conformalTau.
double EllipsoidalTangent(double conformalTau)
{
    if (!(std::fabs(conformalTau) < kPolarTangent))
        return conformalTau;
    double tau = conformalTau / kOneMinusEccentricitySquared;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double conformalAtTau = ConformalTangent(tau);
        // d(tan chi) / d(tan B) = (1 - e^2) sec chi sec B / (1 + (1 - e^2) tan^2 B).
        const double slope = kOneMinusEccentricitySquared * Secant(conformalAtTau) * Secant(tau) /
                (1 + kOneMinusEccentricitySquared * tau * tau);
        const double correction = (conformalTau - conformalAtTau) / slope;
        tau += correction;
        if (!(std::fabs(correction) >= kStepTolerance * std::max(1.0, std::fabs(tau))))
            break;
    }
    return tau;
}

} // namespace

void KrovakToBessel(double x_m, double y_m, double &lat_rad, double &lon_rad)
{
    const double rho_m = Hypotenuse(x_m, y_m);
    const double epsilon_rad = Arctan2(y_m, x_m);
    const double d_rad = epsilon_rad / kN;

    // rho = R / tan^n(45 deg + S/2), so ln tan(45 deg + S/2), the isometric
    // latitude of S on the sphere, is ln(R / rho) / n. Its hyperbolic
    // tangent and secant are sin S and cos S; cos S so formed keeps its
    // precision near the cone's pole, where sqrt(1 - sin^2 S) would not.
    // Within a metre of the pole R / rho could overflow: there the logarithm
    // is taken of each; rho = 0 is the logarithm's division by zero.
    const double logRatio =
            rho_m >= 1 ? NaturalLog(kRho0_m / rho_m) : NaturalLog(kRho0_m) - NaturalLog(rho_m);
    const double psiS = logRatio / kN;
    const double sinS = HyperbolicTangent(psiS);
    const double cosS = 1 / HyperbolicCosine(psiS);

    // The oblique system turned back about the cone's pole: the sphere
    // point's unit vector, with vx = cos U cos dV and vy = cos U sin dV.
    const auto [sinD, cosD] = SinCos(d_rad);
    const double sinU = kSinU0 * sinS - kCosU0 * cosS * cosD;
    const double vx = kCosU0 * sinS + kSinU0 * cosS * cosD;
    const double vy = cosS * sinD;
    const double cosU = std::sqrt(vx * vx + vy * vy);

    // dV = phi0 - lambda, so lambda = phi0 - dV by the angle difference
    // formulas on the held sine and cosine of phi0.
    const double lambda_rad = Arctan2(kSinPhi0 * vx - kCosPhi0 * vy, kCosPhi0 * vx + kSinPhi0 * vy);

    // The sphere latitude's isometric latitude is alpha times the
    // ellipsoidal one plus ln(k) / 2, since tan^2(45 deg + U/2) = k g^alpha.
    const double psiU = InverseHyperbolicSine(CheckedDouble(Divide(sinU, cosU)));
    const double psiB = (psiU - kHalfLogK) / kAlpha;
    const double tanB = EllipsoidalTangent(HyperbolicSine(psiB));

    lat_rad = Arctan(tanB);
    lon_rad = lambda_rad / kAlpha;
}
