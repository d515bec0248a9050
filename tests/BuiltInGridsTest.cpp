// The grids built into the program against the GeoTIFF files they were
// made from, read with libtiff here: the same layout to the bit and every
// node to the bit, and the national transformation over either giving the
// same doubles and failing at the same points.
#include "BuiltInGrids.h"
#include "CuzkTransformation.h"
#include "SlovakTransformation.h"

#include "AngleUnits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

std::string GridFile(const char *name)
{
    return std::string(PREPOCET_GRID_FOLDER) + "/" + name;
}

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

struct BuiltInCase
{
    const char *name;
    const BuiltInGridData *data;
    const char *fileName;
};

void PrintTo(const BuiltInCase &c, std::ostream *os)
{
    *os << c.name;
}

class BuiltInGridFile : public testing::TestWithParam<BuiltInCase>
{
};

TEST_P(BuiltInGridFile, HasTheFilesLayoutToTheBit)
{
    const BuiltInCase &c = GetParam();
    EXPECT_STREQ(c.data->fileName, c.fileName);
    const NodeGridLayout file = NodeGrid::Load(GridFile(c.fileName)).Layout();
    const NodeGridLayout builtIn = BuiltInGrid(*c.data).Layout();
    EXPECT_EQ(builtIn.columns, file.columns);
    EXPECT_EQ(builtIn.rows, file.rows);
    EXPECT_EQ(builtIn.bands, file.bands);
    EXPECT_EQ(Bits(builtIn.firstX), Bits(file.firstX));
    EXPECT_EQ(Bits(builtIn.firstY), Bits(file.firstY));
    EXPECT_EQ(Bits(builtIn.stepX), Bits(file.stepX));
    EXPECT_EQ(Bits(builtIn.stepY), Bits(file.stepY));
    EXPECT_EQ(builtIn.biquadratic, file.biquadratic);
}

TEST_P(BuiltInGridFile, HasEveryNodeOfTheFileToTheBit)
{
    const BuiltInCase &c = GetParam();
    const NodeGrid file = NodeGrid::Load(GridFile(c.fileName));
    const NodeGrid builtIn = BuiltInGrid(*c.data);
    ASSERT_EQ(builtIn.Nodes().size(), file.Nodes().size());
    std::size_t differing = 0, withData = 0;
    for (std::size_t i = 0; i < file.Nodes().size(); ++i) {
        const auto expected = std::bit_cast<std::uint32_t>(file.Nodes()[i]);
        const auto found = std::bit_cast<std::uint32_t>(builtIn.Nodes()[i]);
        if (found != expected && differing++ < 5)
            ADD_FAILURE() << "node " << i << ": 0x" << std::hex << found << " built in, 0x"
                          << expected << " in the file";
        withData += !std::isnan(file.Nodes()[i]);
    }
    EXPECT_EQ(differing, 0U);
    // Most nodes of both grids hold data; a grid read as no data throughout
    // would compare equal and say nothing.
    EXPECT_GT(withData, file.Nodes().size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
        Grids, BuiltInGridFile,
        testing::Values(BuiltInCase {"CorrectionTable", &kBuiltInCorrectionTable,
                                     CuzkTransformation::kTableFileName},
                        BuiltInCase {"Geoid", &kBuiltInGeoid, CuzkTransformation::kGeoidFileName},
                        BuiltInCase {"Jtsk03Shift", &kBuiltInJtsk03Shift,
                                     SlovakTransformation::kShiftFileName},
                        BuiltInCase {"Quasigeoid", &kBuiltInQuasigeoid,
                                     SlovakTransformation::kQuasigeoidFileName}),
        [](const testing::TestParamInfo<BuiltInCase> &row) { return row.param.name; });

// Forward and back over a lattice of every 0.1 degree (latitudes and
// longitudes in tenths of a degree), through a transformation over the
// files and one over the built-in grids: the same doubles or the same
// failure at every point. Returns the points converted and those outside.
struct LatticeCounts
{
    int converted = 0;
    int outside = 0;
};

template<typename Transformation>
LatticeCounts TransformAlike(const Transformation &file, const Transformation &builtIn,
                             int firstLat, int lastLat, int firstLon, int lastLon)
{
    LatticeCounts counts;
    for (int lat = firstLat; lat <= lastLat; ++lat) {
        for (int lon = firstLon; lon <= lastLon; ++lon) {
            const GeodeticPoint etrs89 {lat / 10.0 * kDegree_rad, lon / 10.0 * kDegree_rad, 400};
            std::string fileFailure, builtInFailure;
            decltype(file.Forward(etrs89)) fromFile {}, fromBuiltIn {};
            try {
                fromFile = file.Forward(etrs89);
            } catch (const OutsideNationalGrids &error) {
                fileFailure = error.what();
            }
            try {
                fromBuiltIn = builtIn.Forward(etrs89);
            } catch (const OutsideNationalGrids &error) {
                builtInFailure = error.what();
            }
            EXPECT_EQ(builtInFailure, fileFailure) << lat << ' ' << lon;
            if (!fileFailure.empty() || !builtInFailure.empty()) {
                ++counts.outside;
                continue;
            }
            ++counts.converted;
            EXPECT_EQ(Bits(fromBuiltIn.x_m), Bits(fromFile.x_m)) << lat << ' ' << lon;
            EXPECT_EQ(Bits(fromBuiltIn.y_m), Bits(fromFile.y_m)) << lat << ' ' << lon;
            EXPECT_EQ(Bits(fromBuiltIn.bpvHeight_m), Bits(fromFile.bpvHeight_m))
                    << lat << ' ' << lon;
            const GeodeticPoint backFile =
                    file.Inverse(fromFile.x_m, fromFile.y_m, fromFile.bpvHeight_m);
            const GeodeticPoint backBuiltIn =
                    builtIn.Inverse(fromFile.x_m, fromFile.y_m, fromFile.bpvHeight_m);
            EXPECT_EQ(Bits(backBuiltIn.lat_rad), Bits(backFile.lat_rad)) << lat << ' ' << lon;
            EXPECT_EQ(Bits(backBuiltIn.lon_rad), Bits(backFile.lon_rad)) << lat << ' ' << lon;
            EXPECT_EQ(Bits(backBuiltIn.h_m), Bits(backFile.h_m)) << lat << ' ' << lon;
        }
    }
    return counts;
}

// ČÚZK's transformation, 47.9 to 51.3 N and 11.5 to 19.3 E: the lattice
// covers the Czech lands and reaches beyond the grids on every side.
TEST(BuiltInGrids, TransformLikeTheFiles)
{
    const LatticeCounts counts = TransformAlike(CuzkTransformation::LoadFrom(PREPOCET_GRID_FOLDER),
                                                CuzkTransformation::BuiltIn(), 479, 513, 115, 193);
    EXPECT_GT(counts.converted, 500);
    EXPECT_GT(counts.outside, 100);
}

// GKÚ's transformation to S-JTSK, 47.3 to 50.1 N and 16.1 to 23.1 E,
// beyond both grids on every side.
TEST(BuiltInGrids, TransformSlovakiaLikeTheFiles)
{
    const LatticeCounts counts =
            TransformAlike(SlovakTransformation::LoadFrom(PREPOCET_GRID_FOLDER, true),
                           SlovakTransformation::BuiltIn(true), 473, 501, 161, 231);
    EXPECT_GT(counts.converted, 500);
    EXPECT_GT(counts.outside, 300);
}

TEST(BuiltInGrids, RefuseNodesThatDoNotFitTheLayout)
{
    NodeGridLayout layout = kBuiltInGeoid.layout;
    EXPECT_THROW(NodeGrid::FromNodes(layout, std::vector<float>(kBuiltInGeoid.count - 1)),
                 GridFileError);
    layout.stepX = 0;
    EXPECT_THROW(NodeGrid::FromNodes(layout, std::vector<float>(kBuiltInGeoid.count)),
                 GridFileError);
}

} // namespace
