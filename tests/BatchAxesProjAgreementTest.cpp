// The plane coordinates of prepocet-batch in each axis form, held to PROJ's
// own definitions of EPSG:5514 (easting -Y, northing -X) and EPSG:5513
// (X southing, Y westing) from its database: forward, the converter's two
// plane columns against PROJ's two outputs in their order; inverse, PROJ's
// outputs read back by the converter reach the starting point. The Czech
// list order is EPSG:5513's pair swapped.
#include "LineConverter.h"
#include "ProjPipeline.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using batch::AxisForm;
using batch::Delimiter;
using batch::Direction;

// The converter writes millimetres; PROJ's Krovak step holds its own
// Bessel constants, hundredths of a millimetre away over these lands.
constexpr double kPlaneTolerance_m = 0.0006;
// 1e-8 degrees is about a millimetre, the plane coordinates' difference.
constexpr double kAngleTolerance_deg = 1e-8;

struct AxisCase
{
    const char *name;
    AxisForm form;
    const char *crs;
    bool swapped; // the form's columns are PROJ's outputs in the other order
};

void PrintTo(const AxisCase &c, std::ostream *os)
{
    *os << c.name;
}

struct Point
{
    double lat_deg, lon_deg, h_m;
};

// Prague (the worked example) and Kosice, near the eastern edge of the area.
constexpr Point kPoints[] = {{50 + 5.0 / 60, 14 + 25.0 / 60, 300}, {48.72, 21.26, 250}};

std::vector<double> Numbers(const std::string &line)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(';', start);
        if (end == std::string::npos)
            end = line.size();
        double value = 0;
        if (end > start &&
            std::from_chars(line.data() + start, line.data() + end, value).ec == std::errc())
            numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

// The shortest text that reads back as the same double.
std::string Text(double value)
{
    std::array<char, 64> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

class AxisForms : public testing::TestWithParam<AxisCase>
{
};

TEST_P(AxisForms, AgreeWithProjsDefinition)
{
    const AxisCase &c = GetParam();
    const ProjPipeline proj(Wgs84ToProjectedCrsPipeline(c.crs));
    for (const Point &point : kPoints) {
        const std::array<double, 3> projected = proj.Transform(
                {point.lon_deg, point.lat_deg, point.h_m}, ProjPipeline::Direction::Forward);
        const double first_m = c.swapped ? projected[1] : projected[0];
        const double second_m = c.swapped ? projected[0] : projected[1];

        std::string out;
        const batch::LineConverter forward({Direction::Forward, Delimiter::Semicolon, 3, c.form});
        ASSERT_TRUE(forward.Convert(
                Text(point.lat_deg) + ";" + Text(point.lon_deg) + ";" + Text(point.h_m), out))
                << out;
        const std::vector<double> results = Numbers(out);
        ASSERT_EQ(results.size(), 8U) << out;
        EXPECT_NEAR(results[6], first_m, kPlaneTolerance_m) << out;
        EXPECT_NEAR(results[7], second_m, kPlaneTolerance_m) << out;

        out.clear();
        const batch::LineConverter inverse({Direction::Inverse, Delimiter::Semicolon, 3, c.form});
        ASSERT_TRUE(inverse.Convert(Text(first_m) + ";" + Text(second_m) + ";" + Text(projected[2]),
                                    out))
                << out;
        const std::vector<double> back = Numbers(out);
        ASSERT_EQ(back.size(), 6U) << out;
        EXPECT_NEAR(back[3], point.lat_deg, kAngleTolerance_deg) << out;
        EXPECT_NEAR(back[4], point.lon_deg, kAngleTolerance_deg) << out;
        EXPECT_NEAR(back[5], point.h_m, 0.001) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(
        Forms, AxisForms,
        testing::Values(AxisCase {"Epsg5514", AxisForm::Epsg5514, "EPSG:5514", false},
                        AxisCase {"Epsg5513", AxisForm::Epsg5513, "EPSG:5513", false},
                        AxisCase {"CzechList", AxisForm::CzechList, "EPSG:5513", true}),
        [](const testing::TestParamInfo<AxisCase> &row) { return row.param.name; });

} // namespace
