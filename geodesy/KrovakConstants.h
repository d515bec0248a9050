// Constants of the Krovak projection of the Bessel 1841 ellipsoid, exactly as
// the projection and its inverse hold them. Both directions use these same
// digits, so the inverse undoes the forward mapping to the last few units of
// a double rather than to the agreement of two sets of constants.
#pragma once

namespace krovak {

// First eccentricity of the Bessel ellipsoid, sqrt(e^2) to 15 digits.
inline constexpr double kEccentricity = 0.081696831215303;
// Exponent of the conformal mapping of the ellipsoid onto the sphere,
// sqrt(1 + e^2 cos^4(49 deg 30') / (1 - e^2)).
inline constexpr double kAlpha = 1.000597498371542;
// Factor of that mapping on the squared tangents; it maps latitude 49 deg 30'
// to the sphere latitude asin(sin(49 deg 30') / alpha) = 49.4599573 deg.
inline constexpr double kK = 1.00685001861538;
// phi0 = alpha * 24 deg 50' = 24.8481712096 deg, the sphere longitude of the
// cone's pole; only its cosine and sine are held.
inline constexpr double kCosPhi0 = 0.907424504992097;
inline constexpr double kSinPhi0 = 0.420215144586493;
// U0 = 59 deg 42' 42.69689", the sphere latitude of the cone's pole.
inline constexpr double kSinU0 = 0.863499969506341;
inline constexpr double kCosU0 = 0.504348889819882;
// n = sin(78 deg 30'), S0 = 78 deg 30' being the standard parallel.
inline constexpr double kN = 0.97992470462083;
// rho for S = 0 (m); at the standard parallel rho is 1298039.0046 m.
inline constexpr double kRho0_m = 12310230.12797036;

} // namespace krovak
