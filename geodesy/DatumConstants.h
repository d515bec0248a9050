// Constants of the WGS-84 to S-JTSK datum transformation, exactly as the
// transformation holds them.
#pragma once

#include "FloatingPoint.h"

namespace datum {

// WGS-84 ellipsoid.
inline constexpr double kWgs84SemiMajorAxis_m = 6378137.0;
// Ratio of semi-minor to semi-major axis, 1 - f, evaluated in extended
// precision: 0.99664718933525251929.
inline constexpr Extended kWgs84AxisRatio = 1.0L - 1.0L / 298.257223563L;
// First eccentricity squared, 1 - (1 - f)^2, held as a double:
// 0.006694379990141317.
inline constexpr double kWgs84EccentricitySquared =
        static_cast<double>(1.0L - kWgs84AxisRatio * kWgs84AxisRatio);

// Helmert transformation from the WGS-84 frame into the S-JTSK frame.
// Rotations follow the coordinate-frame convention: the angles turn the axes,
// not the point, and are positive as held here. The arcsecond values are what
// the radians mean.
inline constexpr double kTranslationX_m = -570.69;
inline constexpr double kTranslationY_m = -85.69;
inline constexpr double kTranslationZ_m = -462.84;
inline constexpr double kRotationX_rad = 2.4232005890584939e-5; // 4.99821"
inline constexpr double kRotationY_rad = 7.6928295663736733e-6; // 1.58676"
inline constexpr double kRotationZ_rad = 2.5506532576853798e-5; // 5.2611"
inline constexpr double kScale = 0.999996457;                   // -3.543 ppm

// Bessel 1841 ellipsoid of the S-JTSK datum.
inline constexpr double kBesselSemiMajorAxis_m = 6377397.15508;
// 1 - f in extended precision: 0.99665722681841742317.
inline constexpr Extended kBesselAxisRatio = 1.0L - 1.0L / 299.152812853L;
// Semi-major over semi-minor axis: the reciprocal of the axis ratio rounded
// to double.
inline constexpr double kBesselAxisRatioInverse = 1.0033539847919968;
// First eccentricity squared held as a double: 0.006674372230621646.
inline constexpr double kBesselEccentricitySquared =
        static_cast<double>(1.0L - kBesselAxisRatio * kBesselAxisRatio);

} // namespace datum
