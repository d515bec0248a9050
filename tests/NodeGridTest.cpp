// Reading a GeoTIFF grid and interpolating in it, on small grids written
// here with known values: the node positions (pixel-is-point and
// pixel-is-area), values at and between nodes, the edges, nodes without
// data, and files that are missing, of another form, or claim more nodes
// than they hold.
#include "NodeGrid.h"

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Value functions return this for a node without data. WriteGrid writes the same number as text
// under tag 42113, so the two must change together.
constexpr double kNoData = -9999;

// The defaults put the nodes at x 100 to 140 and y 50 down to 35. The value function has no
// default and must be set before WriteGrid, which calls it for every node written.
struct GridSpec
{
    int columns = 5;
    int rows = 4;
    int bands = 1;
    double firstX = 100; // the tie point
    double firstY = 50;
    double stepX = 10;
    double stepY = 5;
    bool pixelIsPoint = true;
    std::string interpolation; // GDAL metadata, empty for none
    std::uint16_t compression = COMPRESSION_LZW;
    int rowsWritten = -1; // the first rows only, or all (-1): a header claiming more
    // The value of band at node (column, row), rows counted from the north.
    std::function<double(int column, int row, int band)> value;
};

// The file goes into the temporary folder and stays there after the test. A second grid of the
// same name overwrites the first, so each test uses names of its own.
std::string WriteGrid(const std::string &name, const GridSpec &spec)
{
    const auto path = (std::filesystem::temp_directory_path() / name).string();
    TIFF *file = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(file, nullptr);
    // libtiff refuses to set tags it does not know, so these are merged in before any of them is
    // set. The numeric ones pass a count ahead of the array in TIFFSetField, the text ones only
    // the string.
    static const TIFFFieldInfo geoTiffFields[] = {
            {33550, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char *>("PixelScale")},
            {33922, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char *>("Tiepoint")},
            {34735, -1, -1, TIFF_SHORT, FIELD_CUSTOM, 1, 1, const_cast<char *>("GeoKeys")},
            {42112, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0, const_cast<char *>("GdalMetadata")},
            {42113, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0, const_cast<char *>("GdalNoData")},
    };
    TIFFMergeFieldInfo(file, geoTiffFields, 5);
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, spec.columns);
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, spec.rows);
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, spec.bands);
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, 32);
    TIFFSetField(file, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    // One strip holds the whole image, so a grid with fewer rows written has a single strip with
    // less data than the header claims.
    TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, spec.rows);
    TIFFSetField(file, TIFFTAG_COMPRESSION, spec.compression);
    double scale[3] = {spec.stepX, spec.stepY, 0};
    TIFFSetField(file, 33550, 3, scale);
    // Pixel (0, 0) is tied to (firstX, firstY). The steps are written as positive numbers although
    // y falls from row to row.
    double tiepoint[6] = {0, 0, 0, spec.firstX, spec.firstY, 0};
    TIFFSetField(file, 33922, 6, tiepoint);
    // The first four numbers head the key directory and end with its count of one key. Key 1025
    // then carries its value directly: 2 for pixel-is-point, 1 for pixel-is-area.
    std::uint16_t keys[8] = {1,    1, 0, 1,
                             1025, 0, 1, static_cast<std::uint16_t>(spec.pixelIsPoint ? 2 : 1)};
    TIFFSetField(file, 34735, 8, keys);
    // Without a method the tag is left out entirely, so such a grid shows what the reader assumes
    // by default.
    if (!spec.interpolation.empty()) {
        const std::string metadata = "<GDALMetadata><Item name=\"interpolation_method\">" +
                spec.interpolation + "</Item></GDALMetadata>";
        TIFFSetField(file, 42112, metadata.c_str());
    }
    TIFFSetField(file, 42113, "-9999");
    // One row with the bands of a node side by side, as PLANARCONFIG_CONTIG demands: with two
    // bands, band 1 of column 3 is at index 7.
    std::vector<float> line(static_cast<std::size_t>(spec.columns * spec.bands));
    const int rows = spec.rowsWritten < 0 ? spec.rows : spec.rowsWritten;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < spec.columns; ++column) {
            for (int band = 0; band < spec.bands; ++band)
                line[static_cast<std::size_t>(column * spec.bands + band)] =
                        static_cast<float>(spec.value(column, row, band));
        }
        EXPECT_EQ(TIFFWriteScanline(file, line.data(), static_cast<std::uint32_t>(row), 0), 1);
    }
    // Closing writes out the strip and the directory, so the file can be loaded only after this.
    TIFFClose(file);
    return path;
}

// A quadratic surface, which a biquadratic interpolation reproduces exactly
// and a bilinear one does not; its values are exact in float.
double Quadratic(double x, double y)
{
    // With steps of 10 and 5 the nodes get multiples of a quarter. The lowest point is 2 at (120,
    // 40), and the first node (100, 50) has 1 + 2 + 2 = 5.
    return 0.25 * (x - 120) * (x - 120) / 100 + 0.5 * (y - 40) * (y - 40) / 25 + 2;
}

GridSpec QuadraticSpec(const std::string &interpolation)
{
    GridSpec spec;
    spec.interpolation = interpolation;
    // The capture is a copy, so the function stays valid after the return. It also keeps the tie
    // point and steps of this moment: changing them in the returned spec moves the nodes but not
    // the values.
    spec.value = [spec](int column, int row, int) {
        return Quadratic(spec.firstX + column * spec.stepX, spec.firstY - row * spec.stepY);
    };
    return spec;
}

TEST(NodeGrid, NodesStandAtTheTiePointOrHalfAPixelInside)
{
    GridSpec point = QuadraticSpec("");
    const NodeGrid atPoints = NodeGrid::Load(WriteGrid("grid-point.tif", point));
    EXPECT_EQ(atPoints.Columns(), 5);
    EXPECT_EQ(atPoints.Rows(), 4);
    EXPECT_DOUBLE_EQ(atPoints.NodeX(0), 100);
    EXPECT_DOUBLE_EQ(atPoints.NodeY(0), 50);
    EXPECT_DOUBLE_EQ(atPoints.NodeY(3), 35);

    GridSpec area = point;
    area.pixelIsPoint = false;
    const NodeGrid inAreas = NodeGrid::Load(WriteGrid("grid-area.tif", area));
    // Half a step inside the tie point: 100 + 10 / 2 = 105, and southwards 50 - 5 / 2 = 47.5.
    EXPECT_DOUBLE_EQ(inAreas.NodeX(0), 105);
    EXPECT_DOUBLE_EQ(inAreas.NodeY(0), 47.5);
}

TEST(NodeGrid, InterpolationAtAndBetweenNodes)
{
    const NodeGrid bilinear = NodeGrid::Load(WriteGrid("grid-bilinear.tif", QuadraticSpec("")));
    const NodeGrid biquadratic =
            NodeGrid::Load(WriteGrid("grid-biquadratic.tif", QuadraticSpec("biquadratic")));
    EXPECT_FALSE(bilinear.Biquadratic());
    EXPECT_TRUE(biquadratic.Biquadratic());
    struct Case
    {
        const char *name;
        double x;
        double y;
    };
    // All points lie within the nodes. The one near the south edge is in the last cell both ways,
    // where there is no further node to the east or south to draw on.
    for (const Case &c :
         {Case {"FirstNode", 100, 50}, Case {"InnerNode", 120, 40}, Case {"LastNode", 140, 35},
          Case {"BetweenNodes", 113, 43.5}, Case {"NearTheSouthEdge", 137.5, 35.4},
          Case {"PastHalfACell", 126, 46.5}}) {
        SCOPED_TRACE(c.name);
        double value = 0;
        ASSERT_TRUE(biquadratic.Interpolate(c.x, c.y, &value));
        EXPECT_NEAR(value, Quadratic(c.x, c.y), 1e-12);
        ASSERT_TRUE(bilinear.Interpolate(c.x, c.y, &value));
        // Bilinear is exact at the nodes and between them lies on the
        // straight lines through them, above a convex surface.
        EXPECT_GE(value, Quadratic(c.x, c.y) - 1e-12);
    }
    // Halfway between nodes of 5 and 4.25 the straight line gives 4.625, while the surface itself
    // has 4.5625, so this tells the two methods apart.
    double value = 0;
    ASSERT_TRUE(bilinear.Interpolate(105, 50, &value));
    EXPECT_DOUBLE_EQ(value, (Quadratic(100, 50) + Quadratic(110, 50)) / 2);
}

TEST(NodeGrid, PointsOutsideTheNodesOrBesideMissingDataHaveNoValue)
{
    GridSpec spec = QuadraticSpec("biquadratic");
    spec.bands = 2;
    // The digits of a value name its node and band: 132 would be column 2, row 3, band 1. The
    // north-east node lacks data in both bands.
    spec.value = [](int column, int row, int band) {
        return column == 4 && row == 0 ? kNoData : column + 10.0 * row + 100.0 * band;
    };
    const NodeGrid grid = NodeGrid::Load(WriteGrid("grid-edges.tif", spec));
    EXPECT_TRUE(std::isnan(grid.Value(4, 0, 0)));
    // Interpolate fills one value per band, so the array needs room for both.
    double values[2] = {0, 0};
    // The first four points are 0.1 beyond each edge in turn, and the fifth is no number. The last
    // lies inside, but its cell has the node without data as a corner.
    for (const auto &[x, y] : {std::pair {99.9, 45.0},
                               {140.1, 40.0},
                               {120.0, 50.1},
                               {120.0, 34.9},
                               {NAN, 40.0},
                               {138.0, 49.0}}) {
        EXPECT_FALSE(grid.Interpolate(x, y, values)) << x << " " << y;
    }
    // Within a ten-thousandth of a step of the outermost nodes counts as on
    // them.
    ASSERT_TRUE(grid.Interpolate(99.9995, 35, values));
    EXPECT_NEAR(values[0], 30, 1e-9);
    EXPECT_NEAR(values[1], 130, 1e-9);
    // Column 1.5 and row 2.5. The values are linear in both, so the result is exact, and the
    // missing node elsewhere does not spoil it.
    ASSERT_TRUE(grid.Interpolate(115, 37.5, values));
    EXPECT_NEAR(values[0], 1.5 + 25, 1e-9);
}

TEST(NodeGrid, FilesThatCannotServeAreRefusedWithTheirReason)
{
    try {
        NodeGrid::Load("/nonexistent-folder/grid.tif");
        // Without this the test would pass if Load returned instead of throwing.
        ADD_FAILURE() << "a missing file was read";
    } catch (const GridFileError &error) {
        EXPECT_STREQ(error.what(), "the grid file '/nonexistent-folder/grid.tif' was not found");
    }
    const auto text = (std::filesystem::temp_directory_path() / "grid-text.tif").string();
    {
        std::FILE *file = std::fopen(text.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("not a TIFF file\n", file);
        std::fclose(file);
    }
    EXPECT_THROW(NodeGrid::Load(text), GridFileError);
}

// A header may claim any number of nodes: the claim is held to what the
// file's strips can decode to before the values' memory is taken, for each
// compression scheme, and a file that holds what it claims still reads.
struct ClaimCase
{
    // It becomes part of the file name and of the test name, so it must be unique and made of
    // letters and digits.
    const char *name;
    std::uint16_t compression;
    int columns, rows, rowsWritten;
    bool refused;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ClaimCase.
// Otherwise the parameter would be printed as raw bytes.
void PrintTo(const ClaimCase &c, std::ostream *os)
{
    *os << c.name;
}

class NodeClaim : public testing::TestWithParam<ClaimCase>
{
};

TEST_P(NodeClaim, IsHeldToTheData)
{
    const ClaimCase &c = GetParam();
    GridSpec spec;
    spec.compression = c.compression;
    spec.columns = c.columns;
    spec.rows = c.rows;
    spec.rowsWritten = c.rowsWritten;
    spec.value = [](int column, int row, int) { return column + row; };
    const std::string path = WriteGrid(std::string("grid-claim-") + c.name + ".tif", spec);
    if (!c.refused) {
        const NodeGrid grid = NodeGrid::Load(path);
        EXPECT_EQ(grid.Columns(), c.columns);
        // The last node is the last one decoded: for 300 x 200 it holds 299 + 199 = 498.
        EXPECT_FLOAT_EQ(static_cast<float>(grid.Value(c.columns - 1, c.rows - 1, 0)),
                        static_cast<float>(c.columns + c.rows - 2));
        return;
    }
    try {
        NodeGrid::Load(path);
        ADD_FAILURE() << "the claimed nodes were read";
    } catch (const GridFileError &error) {
        // The kind of problem is checked too, since a file refused for another reason throws the
        // same type.
        EXPECT_EQ(error.Problem(), GridProblem::MoreNodesThanData);
        EXPECT_EQ(std::string(error.what()),
                  "the grid file '" + path + "' claims " + std::to_string(c.columns) + " x " +
                          std::to_string(c.rows) + " nodes, more than its data can hold");
    }
}

// A full grid of 300 x 200 floats takes 240000 bytes; one row short leaves 238800, which must
// already be refused uncompressed. The huge claims amount to 1.6 GB with a single row written. LZW
// grids that hold their claim are read by the tests above.
INSTANTIATE_TEST_SUITE_P(
        Files, NodeClaim,
        testing::Values(ClaimCase {"Uncompressed", COMPRESSION_NONE, 300, 200, -1, false},
                        ClaimCase {"Deflate", COMPRESSION_ADOBE_DEFLATE, 300, 200, -1, false},
                        ClaimCase {"PackBits", COMPRESSION_PACKBITS, 300, 200, -1, false},
                        ClaimCase {"UncompressedShortOfARow", COMPRESSION_NONE, 300, 200, 199,
                                   true},
                        ClaimCase {"HugeUncompressed", COMPRESSION_NONE, 20000, 20000, 1, true},
                        ClaimCase {"HugeLzw", COMPRESSION_LZW, 20000, 20000, 1, true},
                        ClaimCase {"HugeDeflate", COMPRESSION_ADOBE_DEFLATE, 20000, 20000, 1, true},
                        ClaimCase {"HugePackBits", COMPRESSION_PACKBITS, 20000, 20000, 1, true}),
        [](const testing::TestParamInfo<ClaimCase> &row) { return row.param.name; });

} // namespace
