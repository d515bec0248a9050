#include "NodeGrid.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace {

// GeoTIFF's tags: the size of a pixel, the point that pins the raster to
// the grid's coordinates, and the key directory; GDAL's tags for the
// metadata (the interpolation method) and the value marking no data.
constexpr ttag_t kModelPixelScaleTag = 33550;
constexpr ttag_t kModelTiepointTag = 33922;
constexpr ttag_t kGeoKeyDirectoryTag = 34735;
constexpr ttag_t kGdalMetadataTag = 42112;
constexpr ttag_t kGdalNoDataTag = 42113;
// The key that says whether a raster's values stand at the pixels' corners
// (a node at the tie point) or fill the pixels (a node half a pixel in).
constexpr std::uint16_t kRasterTypeKey = 1025;
constexpr std::uint16_t kRasterPixelIsPoint = 2;

// How close to the outermost nodes, in fractions of a step, a point still
// counts as on them, so that a point computed to lie on the edge is not
// refused for a rounding error.
constexpr double kEdgeTolerance = 1e-4;

struct TiffCloser
{
    void operator()(TIFF *file) const { TIFFClose(file); }
};

[[noreturn]] void Fail(const std::string &path, const std::string &reason)
{
    throw GridFileError("the grid file '" + path + "' " + reason);
}

// libtiff keeps the GeoTIFF and GDAL tags, which it does not know, as
// anonymous fields: arrays with their length.
template<typename T> bool ReadArray(TIFF *file, ttag_t tag, std::uint32_t &count, T *&values)
{
    return TIFFGetField(file, tag, &count, &values) == 1;
}

bool PixelIsPoint(TIFF *file)
{
    std::uint32_t count = 0;
    std::uint16_t *keys = nullptr;
    if (!ReadArray(file, kGeoKeyDirectoryTag, count, keys) || count < 4)
        return false;
    // A header of four numbers, the last the number of keys, then four
    // numbers a key: its id, where its value is, how many, the value.
    const std::uint32_t keyCount = keys[3];
    for (std::uint32_t key = 1; key <= keyCount && 4 * key + 3 < count; ++key) {
        if (keys[4 * key] == kRasterTypeKey && keys[4 * key + 1] == 0)
            return keys[4 * key + 3] == kRasterPixelIsPoint;
    }
    return false;
}

std::string AsciiTag(TIFF *file, ttag_t tag)
{
    std::uint32_t count = 0;
    char *text = nullptr;
    if (!ReadArray(file, tag, count, text) || !text)
        return {};
    return std::string(text, strnlen(text, count));
}

// The value of one item of GDAL's metadata, empty when it has none.
std::string MetadataItem(const std::string &metadata, const std::string &name)
{
    const std::string opening = "<Item name=\"" + name + "\">";
    const auto start = metadata.find(opening);
    if (start == std::string::npos)
        return {};
    const auto valueStart = start + opening.size();
    const auto end = metadata.find('<', valueStart);
    return end == std::string::npos ? std::string() : metadata.substr(valueStart, end - valueStart);
}

// The value of a parabola through f0, f1 and f2 at t = 0, 1 and 2.
double Parabola(double t, double f0, double f1, double f2)
{
    const double firstDifference = f1 - f0;
    const double secondDifference = f2 - 2 * f1 + f0;
    return f0 + t * firstDifference + 0.5 * t * (t - 1) * secondDifference;
}

// Splits a node coordinate into a whole node and the fraction beyond it,
// taking a point within the tolerance of the last node as on it. False when
// the coordinate lies outside [0, nodes - 1].
bool SplitIndex(double index, int nodes, int &whole, double &fraction)
{
    if (!std::isfinite(index))
        return false;
    const double lower = std::floor(index);
    if (lower < -1 || lower > nodes)
        return false;
    whole = static_cast<int>(lower);
    fraction = index - lower;
    if (whole < 0) {
        if (whole == -1 && fraction > 1 - kEdgeTolerance) {
            whole = 0;
            fraction = 0;
            return true;
        }
        return false;
    }
    if (whole + 1 >= nodes) {
        if (whole + 1 == nodes && fraction < kEdgeTolerance && nodes > 1) {
            whole -= 1;
            fraction = 1;
            return true;
        }
        return false;
    }
    return true;
}

} // namespace

NodeGrid NodeGrid::Load(const std::string &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        Fail(path, "was not found");
    // The GeoTIFF tags are unknown to libtiff, which would warn of each.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    const std::unique_ptr<TIFF, TiffCloser> file(TIFFOpen(path.c_str(), "r"));
    if (!file)
        Fail(path, "is not a readable TIFF file");
    TIFF *tiff = file.get();

    std::uint32_t width = 0, height = 0;
    std::uint16_t samples = 1, bits = 0, format = SAMPLEFORMAT_UINT, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    if (width < 2 || height < 2 || width > 100000 || height > 100000 || samples < 1 ||
        samples > 4 || bits != 32 || format != SAMPLEFORMAT_IEEEFP || TIFFIsTiled(tiff))
        Fail(path, "does not hold a grid of 32-bit floating-point values in strips");

    std::uint32_t count = 0;
    double *scale = nullptr;
    double *tiepoint = nullptr;
    if (!ReadArray(tiff, kModelPixelScaleTag, count, scale) || count < 2 || !(scale[0] > 0) ||
        !(scale[1] > 0))
        Fail(path, "has no node spacing (GeoTIFF pixel scale)");
    if (!ReadArray(tiff, kModelTiepointTag, count, tiepoint) || count < 6)
        Fail(path, "has no position (GeoTIFF tie point)");

    NodeGrid grid;
    grid.columns_ = static_cast<int>(width);
    grid.rows_ = static_cast<int>(height);
    grid.bands_ = samples;
    grid.stepX_ = scale[0];
    grid.stepY_ = scale[1];
    grid.firstX_ = tiepoint[3] - tiepoint[0] * grid.stepX_;
    grid.firstY_ = tiepoint[4] + tiepoint[1] * grid.stepY_;
    if (!PixelIsPoint(tiff)) {
        grid.firstX_ += grid.stepX_ / 2;
        grid.firstY_ -= grid.stepY_ / 2;
    }
    grid.biquadratic_ =
            MetadataItem(AsciiTag(tiff, kGdalMetadataTag), "interpolation_method") == "biquadratic";
    const std::string noDataText = AsciiTag(tiff, kGdalNoDataTag);
    const double noData = noDataText.empty() ? std::numeric_limits<double>::quiet_NaN()
                                             : std::strtod(noDataText.c_str(), nullptr);

    const std::size_t rowValues = std::size_t {width} * samples;
    grid.values_.resize(rowValues * height);
    std::vector<float> line(std::max<std::size_t>(
            rowValues, static_cast<std::size_t>(TIFFScanlineSize(tiff)) / sizeof(float)));
    for (std::uint32_t row = 0; row < height; ++row) {
        float *target = grid.values_.data() + rowValues * row;
        if (planar == PLANARCONFIG_CONTIG) {
            if (TIFFReadScanline(tiff, line.data(), row, 0) < 0)
                Fail(path, "could not be read (row " + std::to_string(row) + ")");
            std::copy_n(line.begin(), rowValues, target);
            continue;
        }
        for (std::uint16_t band = 0; band < samples; ++band) {
            if (TIFFReadScanline(tiff, line.data(), row, band) < 0)
                Fail(path, "could not be read (row " + std::to_string(row) + ")");
            for (std::uint32_t column = 0; column < width; ++column)
                target[std::size_t {column} * samples + band] = line[column];
        }
    }
    for (float &value : grid.values_) {
        if (!std::isfinite(value) || static_cast<double>(value) == noData)
            value = std::numeric_limits<float>::quiet_NaN();
    }
    return grid;
}

double NodeGrid::Value(int column, int row, int band) const
{
    const auto index = (static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                        static_cast<std::size_t>(column)) *
                    static_cast<std::size_t>(bands_) +
            static_cast<std::size_t>(band);
    return values_[index];
}

double NodeGrid::FromSouth(int column, int rowFromSouth, int band) const
{
    return Value(column, rows_ - 1 - rowFromSouth, band);
}

bool NodeGrid::Interpolate(double x, double y, double *values) const
{
    const double column = (x - firstX_) / stepX_;
    const double southernY = NodeY(rows_ - 1);
    const double rowFromSouth = (y - southernY) / stepY_;
    const bool quadratic = biquadratic_ && columns_ >= 3 && rows_ >= 3;
    return quadratic ? InterpolateBiquadratic(column, rowFromSouth, values)
                     : InterpolateBilinear(column, rowFromSouth, values);
}

bool NodeGrid::InterpolateBilinear(double column, double rowFromSouth, double *values) const
{
    int x = 0, y = 0;
    double fx = 0, fy = 0;
    if (!SplitIndex(column, columns_, x, fx) || !SplitIndex(rowFromSouth, rows_, y, fy))
        return false;
    double result[4];
    for (int band = 0; band < bands_; ++band) {
        const double southWest = FromSouth(x, y, band);
        const double southEast = FromSouth(x + 1, y, band);
        const double northWest = FromSouth(x, y + 1, band);
        const double northEast = FromSouth(x + 1, y + 1, band);
        result[band] = (1 - fx) * (1 - fy) * southWest + fx * (1 - fy) * southEast +
                (1 - fx) * fy * northWest + fx * fy * northEast;
        if (std::isnan(result[band]))
            return false;
    }
    std::copy_n(result, bands_, values);
    return true;
}

bool NodeGrid::InterpolateBiquadratic(double column, double rowFromSouth, double *values) const
{
    int x = 0, y = 0;
    double fx = 0, fy = 0;
    if (!SplitIndex(column, columns_, x, fx) || !SplitIndex(rowFromSouth, rows_, y, fy))
        return false;
    // The window of three nodes whose middle one is the nearer node, kept
    // inside the grid.
    if ((fx <= 0.5 && x > 0) || x + 2 == columns_) {
        x -= 1;
        fx += 1;
    }
    if ((fy <= 0.5 && y > 0) || y + 2 == rows_) {
        y -= 1;
        fy += 1;
    }
    // The window's three rows, south to north, from their western node.
    const auto bands = static_cast<std::size_t>(bands_);
    const float *rows[3];
    for (int j = 0; j < 3; ++j)
        rows[j] = values_.data() +
                (static_cast<std::size_t>(rows_ - 1 - (y + j)) *
                         static_cast<std::size_t>(columns_) +
                 static_cast<std::size_t>(x)) *
                        bands;
    double result[4];
    for (std::size_t band = 0; band < bands; ++band) {
        double alongRows[3];
        for (int j = 0; j < 3; ++j) {
            const float *row = rows[j] + band;
            alongRows[j] =
                    Parabola(fx, static_cast<double>(row[0]), static_cast<double>(row[bands]),
                             static_cast<double>(row[2 * bands]));
        }
        result[band] = Parabola(fy, alongRows[0], alongRows[1], alongRows[2]);
        if (std::isnan(result[band]))
            return false;
    }
    std::copy_n(result, bands, values);
    return true;
}
