// The conversion against PROJ, an independent implementation of the same
// mathematics run through its C API: Wgs84ToSjtsk compared, point by point, with the same pipeline
// in PROJ over random points in the Czech lands, in Europe and over the whole globe, in S-JTSK X
// and Y and in the Bessel latitude, longitude and height.
//
// PROJ's Krovak step holds its own Bessel axis (6377397.155 m) and e^2
// (0.006674372230614) whatever the pipeline says, a few parts in 10^11 away
// from ours: X and Y differ by hundredths of a millimetre over the Czech
// lands and by millimetres where rho reaches tens of thousands of kilometres.
#include "AngleUnits.h"
#include "Exceptions.h"
#include "ProjPipeline.h"
#include "SjtskConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Wgs84Point
{
    double lat_deg, lon_deg, h_m;
};

std::ostream &operator<<(std::ostream &os, const Wgs84Point &p)
{
    return os << std::setprecision(12) << p.lat_deg << " deg, " << p.lon_deg << " deg, " << p.h_m
              << " m";
}

// Both sides of one point: S-JTSK X, Y and Bessel B, L, H.
struct Converted
{
    double x_m, y_m, lat_rad, lon_rad, h_m;
};

Converted OurConversion(const Wgs84Point &p)
{
    const SjtskPosition position =
            Wgs84ToSjtsk(p.lat_deg * kDegree_rad, p.lon_deg * kDegree_rad, p.h_m);
    return {position.x_m, position.y_m, position.lat_rad, position.lon_rad, position.h_m};
}

// PROJ's results for many points; a point PROJ cannot transform is marked
// by HUGE_VAL.
std::vector<Converted> ProjConversion(const std::vector<Wgs84Point> &points)
{
    const std::size_t count = points.size();
    std::vector<double> first(count), second(count), third(count);
    std::vector<double> lon(count), lat(count), h(count);
    for (std::size_t i = 0; i < count; ++i) {
        first[i] = lon[i] = points[i].lon_deg;
        second[i] = lat[i] = points[i].lat_deg;
        third[i] = h[i] = points[i].h_m;
    }
    ProjPipeline(Wgs84ToKrovakPipeline()).Transform(first, second, third);
    ProjPipeline(Wgs84ToBesselPipeline()).Transform(lon, lat, h);

    // The Krovak step returns -Y, -X and the height.
    std::vector<Converted> converted(count);
    for (std::size_t i = 0; i < count; ++i)
        converted[i] = {-second[i], -first[i], lat[i], lon[i], h[i]};
    return converted;
}

bool ProjFailed(const Converted &c)
{
    return c.x_m == HUGE_VAL || c.y_m == HUGE_VAL || c.lat_rad == HUGE_VAL;
}

// The oblique latitude S and longitude D of the Krovak projection on a
// sphere, taking the geodetic latitude for the sphere's and 24 deg 50' for
// the cone pole's longitude. Against the exact values S is within 0.34 deg
// everywhere and D, where it nears 90 deg, within 0.7 deg except within
// 10 deg of the cone's pole, where D turns fast and the error reaches a few
// degrees; rho is small there, so the band of trouble is a hairline.
struct Oblique
{
    double s_deg, d_deg;
};

Oblique ApproximateOblique(double lat_deg, double lon_deg)
{
    constexpr double conePoleLat_deg = 59 + 42.0 / 60 + 42.69689 / 3600;
    constexpr double conePoleLon_deg = 24 + 50.0 / 60;
    const double lat = lat_deg * kDegree_rad;
    const double deltaV = (conePoleLon_deg - lon_deg) * kDegree_rad;
    const double poleLat = conePoleLat_deg * kDegree_rad;
    const double sinS = std::sin(poleLat) * std::sin(lat) +
            std::cos(poleLat) * std::cos(lat) * std::cos(deltaV);
    const double cosS = std::sqrt(std::max(0.0, 1 - sinS * sinS));
    const double sinD = cosS > 0 ? std::sin(deltaV) * std::cos(lat) / cosS : 0;
    return {std::asin(std::clamp(sinS, -1.0, 1.0)) / kDegree_rad,
            std::asin(std::clamp(sinD, -1.0, 1.0)) / kDegree_rad};
}

// The places left out of every sample, with why; nullptr for a point that
// is compared. The margins are far wider than the trouble they avoid.
const char *LeftOutReason(const Wgs84Point &p)
{
    // Within 7 cm of a pole sin B rounds to +-1 and our projection fails by
    // name (division by zero, invalid operation); the last degree before the
    // pole is left out.
    if (std::fabs(p.lat_deg) > 89)
        return "near a pole";
    // The Bessel longitude of a point within centimetres of the 180 degree
    // meridian of the S-JTSK frame is +180 or -180 degrees by a hair, and
    // without wrapping the two give points far apart in the plane; right on
    // the meridian our longitude step fails by name.
    if (std::fabs(p.lon_deg) > 179.9)
        return "near the 180 degree meridian";
    const Oblique oblique = ApproximateOblique(p.lat_deg, p.lon_deg);
    // Within a decimetre of the cone's pole (Bessel 59.7576 deg N,
    // 24 deg 50' E) sin S rounds above 1 and our projection fails by name,
    // while PROJ gives (0, 0) once cos S is below 1e-12.
    if (oblique.s_deg > 89)
        return "near the cone's pole";
    // Towards the antipode of the cone's pole (59.7 deg S, 155.2 deg W) rho
    // grows without bound; beyond 5e7 m PROJ's own Bessel constants put it
    // millimetres away from ours.
    if (oblique.s_deg < -65)
        return "near the antipode of the cone's pole";
    // Where the oblique longitude D reaches +-90 degrees (a great circle
    // through the cone's pole and, for instance, B = 0, L = -65 deg) D comes
    // from an arcsine at 1, which magnifies the last bit of sin D to
    // centimetres; at the peak our projection fails by name.
    if (90 - std::fabs(oblique.d_deg) < 1)
        return "oblique longitude near 90 degrees";
    return nullptr;
}

struct Region
{
    const char *name;
    double south_deg, north_deg, west_deg, east_deg;
    double lowest_m, highest_m;
    std::size_t pointCount; // points compared, those left out not counted
    std::uint64_t seed;
    double planeTolerance_m;      // S-JTSK X, Y
    double heightTolerance_m;     // Bessel H
    double angleTolerance_arcsec; // Bessel B, L
};

void PrintTo(const Region &r, std::ostream *os)
{
    *os << r.name;
}

struct Sample
{
    std::vector<Wgs84Point> points;
    std::map<std::string, int> leftOut; // by reason
};

// Points spread evenly over the area of the region (uniform in the sine of
// the latitude), drawn from a fixed seed until pointCount are not left out.
Sample DrawSample(const Region &r)
{
    std::mt19937_64 engine(r.seed);
    // 53 random bits: the same doubles on every platform, unlike
    // std::uniform_real_distribution.
    const auto uniform = [&engine](double low, double high) {
        return low + (high - low) * (static_cast<double>(engine() >> 11) * 0x1p-53);
    };
    Sample sample;
    while (sample.points.size() < r.pointCount) {
        const double sinLat =
                uniform(std::sin(r.south_deg * kDegree_rad), std::sin(r.north_deg * kDegree_rad));
        const Wgs84Point p {std::asin(sinLat) / kDegree_rad, uniform(r.west_deg, r.east_deg),
                            uniform(r.lowest_m, r.highest_m)};
        if (const char *reason = LeftOutReason(p))
            ++sample.leftOut[reason];
        else
            sample.points.push_back(p);
    }
    return sample;
}

// The largest absolute difference seen and where.
struct Largest
{
    double difference = 0;
    Wgs84Point where {};

    void Update(double ours, double theirs, const Wgs84Point &p)
    {
        const double d = std::fabs(ours - theirs);
        if (d > difference) {
            difference = d;
            where = p;
        }
    }
};

class ProjAgreement : public testing::TestWithParam<Region>
{
};

TEST_P(ProjAgreement, AgreesWithinTolerance)
{
    const Region &region = GetParam();
    const Sample sample = DrawSample(region);
    const std::vector<Converted> proj = ProjConversion(sample.points);

    std::map<std::string, int> ourFailures; // by message
    int projFailures = 0;
    Largest x, y, lat, lon, h;
    for (std::size_t i = 0; i < sample.points.size(); ++i) {
        const Wgs84Point &p = sample.points[i];
        if (ProjFailed(proj[i])) {
            ++projFailures;
            continue;
        }
        Converted ours {};
        try {
            ours = OurConversion(p);
        } catch (const EMathError &failure) {
            ++ourFailures[failure.what()];
            continue;
        }
        x.Update(ours.x_m, proj[i].x_m, p);
        y.Update(ours.y_m, proj[i].y_m, p);
        h.Update(ours.h_m, proj[i].h_m, p);
        lat.Update(ours.lat_rad / kArcsecond_rad, proj[i].lat_rad / kArcsecond_rad, p);
        lon.Update(ours.lon_rad / kArcsecond_rad, proj[i].lon_rad / kArcsecond_rad, p);
    }

    std::cout << region.name << ": " << sample.points.size() << " points compared";
    for (const auto &[reason, count] : sample.leftOut)
        std::cout << ", " << count << " left out " << reason;
    std::cout << "\n  largest differences: X " << x.difference * 1000 << " mm, Y "
              << y.difference * 1000 << " mm, H " << h.difference * 1000 << " mm, B "
              << lat.difference << "\", L " << lon.difference << "\"\n";

    for (const auto &[message, count] : ourFailures)
        ADD_FAILURE() << count << " points failed on our side: " << message;
    EXPECT_EQ(projFailures, 0) << "points PROJ could not transform";
    EXPECT_LE(x.difference, region.planeTolerance_m) << "X at " << x.where;
    EXPECT_LE(y.difference, region.planeTolerance_m) << "Y at " << y.where;
    EXPECT_LE(h.difference, region.heightTolerance_m) << "H at " << h.where;
    EXPECT_LE(lat.difference, region.angleTolerance_arcsec) << "B at " << lat.where;
    EXPECT_LE(lon.difference, region.angleTolerance_arcsec) << "L at " << lon.where;
}

// Each row expects PROJ's result for every point it draws. Heights span the
// land of each region with a margin. Beyond Europe X and Y are held to 5 mm
// only: the datum transformation agrees as closely there as in Europe, but
// rho grows, and with it the effect of PROJ's own Krovak constants.
INSTANTIATE_TEST_SUITE_P(Regions, ProjAgreement,
                         testing::Values(Region {.name = "CzechLands",
                                                 .south_deg = 48.5,
                                                 .north_deg = 51.1,
                                                 .west_deg = 12.0,
                                                 .east_deg = 18.9,
                                                 .lowest_m = 100,
                                                 .highest_m = 1700,
                                                 .pointCount = 20000,
                                                 .seed = 1,
                                                 .planeTolerance_m = 0.0005,
                                                 .heightTolerance_m = 0.0005,
                                                 .angleTolerance_arcsec = 1e-5},
                                         Region {.name = "Europe",
                                                 .south_deg = 34,
                                                 .north_deg = 72,
                                                 .west_deg = -25,
                                                 .east_deg = 45,
                                                 .lowest_m = -100,
                                                 .highest_m = 4900,
                                                 .pointCount = 20000,
                                                 .seed = 2,
                                                 .planeTolerance_m = 0.0005,
                                                 .heightTolerance_m = 0.0005,
                                                 .angleTolerance_arcsec = 1e-5},
                                         Region {.name = "World",
                                                 .south_deg = -90,
                                                 .north_deg = 90,
                                                 .west_deg = -180,
                                                 .east_deg = 180,
                                                 .lowest_m = -500,
                                                 .highest_m = 9000,
                                                 .pointCount = 50000,
                                                 .seed = 3,
                                                 .planeTolerance_m = 0.005,
                                                 .heightTolerance_m = 0.0005,
                                                 .angleTolerance_arcsec = 1e-5}),
                         [](const testing::TestParamInfo<Region> &row) { return row.param.name; });

// Fixed points that pin the oracle itself: PROJ must reproduce each to its
// stated tolerance before its agreement with us means anything.
struct AnchoredPoint
{
    const char *name;
    Wgs84Point wgs84;
    double x_m, y_m, besselH_m;
    double tolerance_m; // half a unit of the last digit given
};

void PrintTo(const AnchoredPoint &a, std::ostream *os)
{
    *os << a.name;
}

class ProjAnchor : public testing::TestWithParam<AnchoredPoint>
{
};

TEST_P(ProjAnchor, ProjReproducesItAndWeAgree)
{
    const AnchoredPoint &anchor = GetParam();
    const Converted proj = ProjConversion({anchor.wgs84}).front();
    EXPECT_NEAR(proj.x_m, anchor.x_m, anchor.tolerance_m);
    EXPECT_NEAR(proj.y_m, anchor.y_m, anchor.tolerance_m);
    EXPECT_NEAR(proj.h_m, anchor.besselH_m, anchor.tolerance_m);

    const Converted ours = OurConversion(anchor.wgs84);
    EXPECT_NEAR(ours.x_m, proj.x_m, 0.0005);
    EXPECT_NEAR(ours.y_m, proj.y_m, 0.0005);
    EXPECT_NEAR(ours.h_m, proj.h_m, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(
        Anchors, ProjAnchor,
        testing::Values(
                // PROJ 9.1's cct running the pipeline, to 0.1 mm.
                AnchoredPoint {"Prague50N14E",
                               {50 + 5.0 / 60, 14 + 25.0 / 60, 300},
                               1043423.4754,
                               743197.5835,
                               254.9164,
                               0.00005},
                // The worked examples of the datum transformation and the
                // projection, to the millimetre.
                AnchoredPoint {
                        "Moravia49N17E", {49, 17, 250}, 1185332.835, 571971.461, 205.683, 0.0005},
                AnchoredPoint {
                        "Bohemia50N15E", {50, 15, 0}, 1058147.373, 703011.967, -44.795, 0.0005}),
        [](const testing::TestParamInfo<AnchoredPoint> &row) { return row.param.name; });

} // namespace
