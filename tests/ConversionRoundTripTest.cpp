// The inverse conversion undoes the forward one and the forward undoes the
// inverse, over more than 14,000 points of the Czech lands and Europe: to
// 1e-6 arcseconds and 0.1 mm one way, to 0.1 mm the other.
#include "AngleUnits.h"
#include "ConversionGrid.h"
#include "SjtskConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct PlanePoint
{
    double x_m, y_m, h_m;
};

PlanePoint Forward(double lat_rad, double lon_rad, double h_m)
{
    const SjtskPosition position = Wgs84ToSjtsk(lat_rad, lon_rad, h_m);
    return {position.x_m, position.y_m, position.h_m};
}

void Inverse(const PlanePoint &plane, double &lat_rad, double &lon_rad, double &h_m)
{
    const Wgs84Position position = SjtskToWgs84(plane.x_m, plane.y_m, plane.h_m);
    lat_rad = position.lat_rad;
    lon_rad = position.lon_rad;
    h_m = position.h_m;
}

double RoundedToMillimetre(double length_m)
{
    return std::round(length_m * 1000) / 1000;
}

TEST(ConversionRoundTrip, InverseOfForwardReturnsTheWgs84Point)
{
    double worstAngle_arcsec = 0, worstHeight_m = 0;
    for (const GridPoint &p : ConversionGrid()) {
        double lat_rad, lon_rad, h_m;
        Inverse(Forward(p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, p.h_m), lat_rad, lon_rad,
                h_m);
        worstAngle_arcsec = std::max(
                {worstAngle_arcsec, std::fabs(lat_rad - p.lat_deg * kDegree_rad) / kArcsecond_rad,
                 std::fabs(lon_rad - p.lon_deg * kDegree_rad) / kArcsecond_rad});
        worstHeight_m = std::max(worstHeight_m, std::fabs(h_m - p.h_m));
    }
    RecordProperty("worstAngleArcsec", Scientific(worstAngle_arcsec));
    RecordProperty("worstHeightMetres", Scientific(worstHeight_m));
    EXPECT_LE(worstAngle_arcsec, 1e-6);
    EXPECT_LE(worstHeight_m, 1e-4);
}

// The plane points are the grid's images rounded to the millimetre, so they
// are not exactly images of doubles.
TEST(ConversionRoundTrip, ForwardOfInverseReturnsThePlanePoint)
{
    double worst_m = 0;
    for (const GridPoint &p : ConversionGrid()) {
        const PlanePoint image = Forward(p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, p.h_m);
        const PlanePoint plane {RoundedToMillimetre(image.x_m), RoundedToMillimetre(image.y_m),
                                RoundedToMillimetre(image.h_m)};
        double lat_rad, lon_rad, h_m;
        Inverse(plane, lat_rad, lon_rad, h_m);
        const PlanePoint back = Forward(lat_rad, lon_rad, h_m);
        worst_m = std::max({worst_m, std::fabs(back.x_m - plane.x_m),
                            std::fabs(back.y_m - plane.y_m), std::fabs(back.h_m - plane.h_m)});
    }
    RecordProperty("worstMetres", Scientific(worst_m));
    EXPECT_LE(worst_m, 1e-4);
}

TEST(ConversionRoundTrip, GridIsLargeEnough)
{
    EXPECT_GE(ConversionGrid().size(), 10000U);
}

} // namespace
