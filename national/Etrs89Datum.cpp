/*
 * Carries a point between GRS80 and Bessel geodetic coordinates in three moves: geodetic to
 * geocentric, a Helmert step, and geocentric back to geodetic. The GRS80 ends are computed here,
 * while the Bessel ends go through the program's own datum routines. Each parameter set is defined
 * for one direction, so one function of each public pair applies it as it stands and the other
 * uses the inverted matrix. The matrices are constant once made, so calls share no changing state.
 */
#include "Etrs89Datum.h"

#include "AngleUnits.h"
#include "DatumTransformation.h"
#include "ElementaryFunctions.h"
#include "InverseDatum.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// GRS80, the ellipsoid of ETRS89.
constexpr double kGrs80SemiMajorAxis_m = 6378137.0;
constexpr double kGrs80Flattening = 1 / 298.257222101;
constexpr double kGrs80EccentricitySquared = kGrs80Flattening * (2 - kGrs80Flattening);

// A seven-parameter Helmert transformation with coordinate-frame rotations,
// in the direction EPSG defines it: to = T + (1 + s) R from.
struct Helmert
{
    double translationX_m;
    double translationY_m;
    double translationZ_m;
    // The signs are those of the coordinate-frame convention; a set given in the position-vector
    // convention must have its three angles negated first.
    double rotationX_rad;
    double rotationY_rad;
    double rotationZ_rad;
    // Holds the whole factor, so 3.5378 ppm is 1.0000035378 and no scale is 1, not 0; ApplyInverse
    // divides by it.
    double scale; // 1 + s
};

// EPSG:5226, S-JTSK/05 to ETRS89 (1).
constexpr Helmert kSjtsk05ToEtrs89 {572.213,
                                    85.334,
                                    461.94,
                                    -4.9732 * kArcsecond_rad,
                                    -1.529 * kArcsecond_rad,
                                    -5.2484 * kArcsecond_rad,
                                    1 + 3.5378e-6};

// EPSG:8365, ETRS89 to S-JTSK [JTSK03] (1), the Slovak realisation of
// S-JTSK; no scale.
constexpr Helmert kEtrs89ToJtsk03 {-485.014055,
                                   -169.473618,
                                   -483.842943,
                                   7.78625453 * kArcsecond_rad,
                                   4.39770887 * kArcsecond_rad,
                                   4.10248899 * kArcsecond_rad,
                                   1};

constexpr int kBowringPasses = 2;

struct Geocentric
{
    double x_m;
    double y_m;
    double z_m;
};

using Matrix = std::array<std::array<double, 3>, 3>;

// R of the coordinate-frame convention.
constexpr Matrix Rotation(const Helmert &helmert)
{
    // Each angle stands for its own sine and 1 for each cosine, so the determinant is 1 + rx^2 +
    // ry^2 + rz^2. It is never below 1, and Inverse can divide by it.
    return {{{1, helmert.rotationZ_rad, -helmert.rotationY_rad},
             {-helmert.rotationZ_rad, 1, helmert.rotationX_rad},
             {helmert.rotationY_rad, -helmert.rotationX_rad, 1}}};
}

// The inverse of a 3 x 3 matrix from its cofactors.
Matrix Inverse(const Matrix &m)
{
    Matrix inverse {};
    double determinant = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const auto row1 = static_cast<std::size_t>((j + 1) % 3);
            const auto row2 = static_cast<std::size_t>((j + 2) % 3);
            const auto column1 = static_cast<std::size_t>((i + 1) % 3);
            const auto column2 = static_cast<std::size_t>((i + 2) % 3);
            // The indices are swapped, row j and column i being left out, which transposes the
            // cofactors. Taking the other rows and columns cyclically supplies the sign: for i =
            // 0, j = 1 this is m21 m02 - m22 m01, already the negated minor.
            inverse[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    m[row1][column1] * m[row2][column2] - m[row1][column2] * m[row2][column1];
        }
    }
    // Expands along the first row of m, whose cofactors stand in the first column of inverse. This
    // must come before the division below, while they are still undivided.
    for (std::size_t k = 0; k < 3; ++k)
        determinant += m[0][k] * inverse[k][0];
    for (auto &row : inverse) {
        for (double &element : row)
            element /= determinant;
    }
    return inverse;
}

Geocentric Times(const Matrix &m, const Geocentric &v)
{
    return {m[0][0] * v.x_m + m[0][1] * v.y_m + m[0][2] * v.z_m,
            m[1][0] * v.x_m + m[1][1] * v.y_m + m[1][2] * v.z_m,
            m[2][0] * v.x_m + m[2][1] * v.y_m + m[2][2] * v.z_m};
}

Geocentric Grs80ToGeocentric(const GeodeticPoint &point)
{
    const auto [sinLat, cosLat] = SinCos(point.lat_rad);
    const auto [sinLon, cosLon] = SinCos(point.lon_rad);
    const double primeVertical =
            kGrs80SemiMajorAxis_m / std::sqrt(1 - kGrs80EccentricitySquared * sinLat * sinLat);
    // The factor 1 - e^2 belongs to z alone, because the normal meets the axis away from the
    // centre. At latitude 90 degrees and height 0 it makes z the semi-minor axis, about
    // 6356752.314 m.
    return {(primeVertical + point.h_m) * cosLat * cosLon,
            (primeVertical + point.h_m) * cosLat * sinLon,
            (primeVertical * (1 - kGrs80EccentricitySquared) + point.h_m) * sinLat};
}

// Bowring's formula on the reduced latitude u, tan u = (b / a) tan B, applied
// twice: the first pass is good to a millimetre near the Earth's surface,
// the second to the last bits of a double. Held as tangents, so each pass
// costs a square root and no trigonometry.
GeodeticPoint GeocentricToGrs80(const Geocentric &point)
{
    constexpr double a = kGrs80SemiMajorAxis_m;
    constexpr double b = a * (1 - kGrs80Flattening);
    constexpr double secondEccentricitySquared =
            kGrs80EccentricitySquared / (1 - kGrs80EccentricitySquared);
    const double p = Hypotenuse(point.x_m, point.y_m);
    const double lon_rad = Arctan2(point.y_m, point.x_m);
    // The tangent below divides by p, so the axis is handled apart. The sign of z picks the pole,
    // and the height is counted from the semi-minor axis.
    if (p == 0) // on the axis: a pole
        return {std::copysign(std::numbers::pi / 2, point.z_m), lon_rad, std::abs(point.z_m) - b};
    // This start is exact for a point on the ellipsoid, where z / p = (1 - e^2) tan B; the passes
    // only have to remove the effect of the height.
    double tanLat = point.z_m / (p * (1 - kGrs80EccentricitySquared));
    for (int pass = 0; pass < kBowringPasses; ++pass) {
        const double tanReduced = (b / a) * tanLat;
        const double cosReduced = 1 / std::sqrt(1 + tanReduced * tanReduced);
        const double sinReduced = tanReduced * cosReduced;
        tanLat =
                (point.z_m + secondEccentricitySquared * b * sinReduced * sinReduced * sinReduced) /
                (p - kGrs80EccentricitySquared * a * cosReduced * cosReduced * cosReduced);
    }
    const double lat_rad = Arctan(tanLat);
    // With N the prime vertical radius, p = (N + h) cos B and z = (N (1 - e^2) + h) sin B, so p
    // cos B + z sin B = h + a sqrt(1 - e^2 sin^2 B). Solving that for h avoids p / cos B - N,
    // which breaks down towards the poles.
    const auto [sinLat, cosLat] = SinCos(lat_rad);
    // The height along the normal, accurate at any latitude.
    const double h_m = p * cosLat + point.z_m * sinLat -
            a * std::sqrt(1 - kGrs80EccentricitySquared * sinLat * sinLat);
    return {lat_rad, lon_rad, h_m};
}

// T + (1 + s) R v, the transformation as defined.
Geocentric ApplyDefined(const Helmert &helmert, const Matrix &rotation, const Geocentric &v)
{
    const Geocentric turned = Times(rotation, v);
    return {helmert.translationX_m + helmert.scale * turned.x_m,
            helmert.translationY_m + helmert.scale * turned.y_m,
            helmert.translationZ_m + helmert.scale * turned.z_m};
}

// R^-1 (v - T) / (1 + s), the exact inverse.
Geocentric ApplyInverse(const Helmert &helmert, const Matrix &inverseRotation, const Geocentric &v)
{
    // Undoes ApplyDefined in reverse order, so the translation comes off first. Dividing by the
    // scale before the matrix rather than after gives the same point, since the matrix is linear.
    return Times(inverseRotation,
                 {(v.x_m - helmert.translationX_m) / helmert.scale,
                  (v.y_m - helmert.translationY_m) / helmert.scale,
                  (v.z_m - helmert.translationZ_m) / helmert.scale});
}

GeodeticPoint GeocentricToBesselPoint(const Geocentric &g)
{
    GeodeticPoint bessel {};
    GeocentricToBessel(g.x_m, g.y_m, g.z_m, bessel.lat_rad, bessel.lon_rad, bessel.h_m);
    return bessel;
}

Geocentric BesselPointToGeocentric(const GeodeticPoint &bessel)
{
    Geocentric g {};
    BesselToGeocentric(bessel.lat_rad, bessel.lon_rad, bessel.h_m, g.x_m, g.y_m, g.z_m);
    return g;
}

} // namespace

GeodeticPoint Etrs89ToSjtsk05(const GeodeticPoint &etrs89)
{
    // Inverted once, on the first call, and kept; Inverse is not constexpr, unlike Rotation, so
    // this matrix cannot be built at compile time as the defined one is.
    static const Matrix inverseRotation = Inverse(Rotation(kSjtsk05ToEtrs89));
    return GeocentricToBesselPoint(
            ApplyInverse(kSjtsk05ToEtrs89, inverseRotation, Grs80ToGeocentric(etrs89)));
}

GeodeticPoint Sjtsk05ToEtrs89(const GeodeticPoint &sjtsk05)
{
    static constexpr Matrix rotation = Rotation(kSjtsk05ToEtrs89);
    return GeocentricToGrs80(
            ApplyDefined(kSjtsk05ToEtrs89, rotation, BesselPointToGeocentric(sjtsk05)));
}

GeodeticPoint Etrs89ToJtsk03(const GeodeticPoint &etrs89)
{
    // This parameter set runs from ETRS89, the opposite way to the S-JTSK/05 one, so here it is
    // the step away from ETRS89 that applies it as defined.
    static constexpr Matrix rotation = Rotation(kEtrs89ToJtsk03);
    return GeocentricToBesselPoint(
            ApplyDefined(kEtrs89ToJtsk03, rotation, Grs80ToGeocentric(etrs89)));
}

GeodeticPoint Jtsk03ToEtrs89(const GeodeticPoint &jtsk03)
{
    static const Matrix inverseRotation = Inverse(Rotation(kEtrs89ToJtsk03));
    return GeocentricToGrs80(
            ApplyInverse(kEtrs89ToJtsk03, inverseRotation, BesselPointToGeocentric(jtsk03)));
}
