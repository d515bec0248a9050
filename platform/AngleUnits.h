// The angle units the program converts between. Geodesy works in radians;
// degrees, minutes and seconds appear only where texts are read or written.
#pragma once

#include "FloatingPoint.h"

#include <numbers>

// In extended precision, for the arithmetic of the window and the batch
// converter: the extended values nearest to the exact fractions.
inline constexpr Extended kRadiansPerDegree = 0.017453292519943295769236907684886127L;  // pi / 180
inline constexpr Extended kDegreesPerRadian = 57.295779513082320876798154814105170332L; // 180 / pi
inline constexpr Extended kOneOverPi = 0.318309886183790671537767526745028724L;
inline constexpr Extended kDegreesPerMinute = 1.0L / 60;
inline constexpr Extended kDegreesPerSecond = 1.0L / 3600;

// In double precision, for computations held in doubles (the national
// methods' constants, the batch converter's area checks, tests and
// benchmarks): pi / 180 and its 3600th part, each rounded once to a
// double.
inline constexpr double kDegree_rad = std::numbers::pi / 180;
inline constexpr double kArcsecond_rad = kDegree_rad / 3600;
