// A Helmert step between two ellipsoids, with its geodetic conversions,
// against PROJ running the same pipeline (degrees in and out), and its
// inverse against the points it started from.
#pragma once

#include "AngleUnits.h"
#include "Etrs89Datum.h"
#include "ProjPipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

template<std::size_t N, typename Forward, typename Inverse>
void ExpectHelmertStepAsProj(const std::string &projPipeline,
                             const std::array<std::array<double, 3>, N> &points, Forward forward,
                             Inverse inverse)
{
    const ProjPipeline proj(projPipeline);
    for (const auto &[lat_deg, lon_deg, h_m] : points) {
        SCOPED_TRACE(testing::Message() << lat_deg << " " << lon_deg);
        const auto expected =
                proj.Transform({lon_deg, lat_deg, h_m}, ProjPipeline::Direction::Forward);
        const GeodeticPoint start {lat_deg * kDegree_rad, lon_deg * kDegree_rad, h_m};
        const GeodeticPoint moved = forward(start);
        // 1e-10 degrees is 0.01 mm; the program's Bessel axis is 0.08 mm
        // longer than PROJ's, which moves the height by as much.
        EXPECT_NEAR(moved.lon_rad / kDegree_rad, expected[0], 1e-10);
        EXPECT_NEAR(moved.lat_rad / kDegree_rad, expected[1], 1e-10);
        EXPECT_NEAR(moved.h_m, expected[2], 2e-4);

        const GeodeticPoint back = inverse(moved);
        EXPECT_NEAR(back.lat_rad, start.lat_rad, 1e-14);
        EXPECT_NEAR(back.lon_rad, start.lon_rad, 1e-14);
        EXPECT_NEAR(back.h_m, h_m, 1e-6);
    }
}
