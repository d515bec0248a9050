// Reading a node grid from a GeoTIFF file with libtiff.
#include "NodeGrid.h"

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// The most bytes that one stored byte decodes to, for the compression
// schemes whose ratio has a bound: PackBits repeats a byte at most 128
// times for a two-byte run; an LZW code of 9 bits or more stands for at
// most 4096 bytes (its table's size); deflate's longest match, 258 bytes,
// costs at least 2 bits. The bounds are rounded up.
constexpr std::uint64_t kPackBitsMostRatio = 64;
constexpr std::uint64_t kLzwMostRatio = 4096 * 8 / 9 + 1;
constexpr std::uint64_t kDeflateMostRatio = 1032;

struct TiffCloser
{
    void operator()(TIFF *file) const { TIFFClose(file); }
};

[[noreturn]] void Fail(const std::string &path, GridProblem problem, const std::string &detail = {})
{
    throw GridFileError(problem, path, detail);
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
    // A program that has told libtiff of the tag (as one that writes
    // GeoTIFF files does) may have declared it without a length, which
    // libtiff then does not pass.
    const TIFFField *field = TIFFFieldWithTag(file, tag);
    if (!field)
        return {};
    char *text = nullptr;
    if (!TIFFFieldPassCount(field))
        return TIFFGetField(file, tag, &text) == 1 && text ? std::string(text) : std::string();
    std::uint32_t count = 0;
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

// Whether the file's strips or tiles can hold the values its header claims,
// checked before the values' memory is taken: a header of a few bytes may
// claim gigabytes. Each strip's or tile's stored bytes count as far as the
// file holds them; a compression scheme without a known bound on its ratio
// is not checked.
bool DataCanHoldTheValues(TIFF *tiff, const std::string &path, std::uint64_t valueBytes)
{
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    std::uint64_t ratio = 0;
    switch (compression) {
    case COMPRESSION_NONE:
        ratio = 1;
        break;
    case COMPRESSION_PACKBITS:
        ratio = kPackBitsMostRatio;
        break;
    case COMPRESSION_LZW:
        ratio = kLzwMostRatio;
        break;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        ratio = kDeflateMostRatio;
        break;
    default:
        return true;
    }
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
    if (error)
        return true;
    const std::uint32_t pieces =
            TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    std::uint64_t storedBytes = 0;
    // Pieces that do not overlap hold no more than the file: so the sum is
    // kept within its size, which keeps the product below within 64 bits.
    for (std::uint32_t piece = 0; piece < pieces && storedBytes < fileBytes; ++piece) {
        const std::uint64_t offset = TIFFGetStrileOffset(tiff, piece);
        if (offset < fileBytes)
            storedBytes += std::min<std::uint64_t>(TIFFGetStrileByteCount(tiff, piece),
                                                   fileBytes - offset);
    }
    storedBytes = std::min<std::uint64_t>(storedBytes, fileBytes);
    return valueBytes <= storedBytes * ratio;
}

// The values of a file stored in strips, row by row from the north with the
// bands interleaved.
void ReadStrips(TIFF *tiff, const std::string &path, bool contiguous, std::vector<float> &values,
                std::uint32_t width, std::uint32_t height, std::uint16_t samples)
{
    const std::size_t rowValues = std::size_t {width} * samples;
    values.resize(rowValues * height);
    std::vector<float> line(std::max<std::size_t>(
            rowValues, static_cast<std::size_t>(TIFFScanlineSize(tiff)) / sizeof(float)));
    if (contiguous) {
        for (std::uint32_t row = 0; row < height; ++row) {
            if (TIFFReadScanline(tiff, line.data(), row, 0) < 0)
                Fail(path, GridProblem::RowUnreadable, std::to_string(row));
            std::copy_n(line.begin(), rowValues, values.data() + rowValues * row);
        }
        return;
    }
    // Band by band: libtiff reads the rows of compressed strips in order
    // only, and each band has strips of its own.
    for (std::uint16_t band = 0; band < samples; ++band) {
        for (std::uint32_t row = 0; row < height; ++row) {
            if (TIFFReadScanline(tiff, line.data(), row, band) < 0)
                Fail(path, GridProblem::RowUnreadable, std::to_string(row));
            float *target = values.data() + rowValues * row;
            for (std::uint32_t column = 0; column < width; ++column)
                target[std::size_t {column} * samples + band] = line[column];
        }
    }
}

// The values of a file stored in tiles, in ReadStrips's order. A tile that
// does not read is named by its first row.
void ReadTiles(TIFF *tiff, const std::string &path, bool contiguous, std::vector<float> &values,
               std::uint32_t width, std::uint32_t height, std::uint16_t samples)
{
    std::uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    if (tileWidth == 0 || tileHeight == 0 || tileWidth > 100000 || tileHeight > 100000)
        Fail(path, GridProblem::NotFloatStrips);
    const std::size_t rowValues = std::size_t {width} * samples;
    values.resize(rowValues * height);
    const std::uint16_t planes = contiguous ? 1 : samples;
    const std::uint16_t tileSamples = contiguous ? samples : 1;
    std::vector<float> tile(
            std::max<std::size_t>(std::size_t {tileWidth} * tileHeight * tileSamples,
                                  static_cast<std::size_t>(TIFFTileSize(tiff)) / sizeof(float)));
    for (std::uint16_t plane = 0; plane < planes; ++plane) {
        for (std::uint32_t top = 0; top < height; top += tileHeight) {
            for (std::uint32_t left = 0; left < width; left += tileWidth) {
                if (TIFFReadTile(tiff, tile.data(), left, top, 0, plane) < 0)
                    Fail(path, GridProblem::RowUnreadable, std::to_string(top));
                for (std::uint32_t row = top; row < std::min(height, top + tileHeight); ++row) {
                    for (std::uint32_t column = left; column < std::min(width, left + tileWidth);
                         ++column) {
                        const float *from = tile.data() +
                                (std::size_t {row - top} * tileWidth + (column - left)) *
                                        tileSamples;
                        float *to = values.data() + rowValues * row +
                                std::size_t {column} * samples + plane;
                        std::copy_n(from, tileSamples, to);
                    }
                }
            }
        }
    }
}

} // namespace

bool NodeGrid::CanRead()
{
    return true;
}

NodeGrid NodeGrid::Load(const std::string &path)
{
    // "Not found" only for a file that is not there; anything else that
    // stops the reading is named with the system's reason. A file that is
    // not regular is never opened: a pipe would keep the program waiting.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        Fail(path, GridProblem::NotFound);
    if (error)
        Fail(path, GridProblem::Unreadable, error.message());
    if (std::filesystem::is_directory(status))
        Fail(path, GridProblem::Unreadable, std::strerror(EISDIR));
    if (!std::filesystem::is_regular_file(status))
        Fail(path, GridProblem::NotRegularFile);
    if (std::FILE *readable = std::fopen(path.c_str(), "rb"))
        std::fclose(readable);
    else
        Fail(path, GridProblem::Unreadable, std::strerror(errno));
    // The GeoTIFF tags are unknown to libtiff, which would warn of each.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    const std::unique_ptr<TIFF, TiffCloser> file(TIFFOpen(path.c_str(), "r"));
    if (!file)
        Fail(path, GridProblem::NotTiff);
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
        samples > 4 || bits != 32 || format != SAMPLEFORMAT_IEEEFP)
        Fail(path, GridProblem::NotFloatStrips);

    std::uint32_t count = 0;
    double *scale = nullptr;
    double *tiepoint = nullptr;
    if (!ReadArray(tiff, kModelPixelScaleTag, count, scale) || count < 2 || !(scale[0] > 0) ||
        !(scale[1] > 0))
        Fail(path, GridProblem::NoNodeSpacing);
    if (!ReadArray(tiff, kModelTiepointTag, count, tiepoint) || count < 6)
        Fail(path, GridProblem::NoPosition);

    const std::uint64_t valueBytes = std::uint64_t {width} * height * samples * sizeof(float);
    if (!DataCanHoldTheValues(tiff, path, valueBytes))
        Fail(path, GridProblem::MoreNodesThanData,
             std::to_string(width) + " x " + std::to_string(height));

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

    if (TIFFIsTiled(tiff))
        ReadTiles(tiff, path, planar == PLANARCONFIG_CONTIG, grid.values_, width, height, samples);
    else
        ReadStrips(tiff, path, planar == PLANARCONFIG_CONTIG, grid.values_, width, height, samples);
    for (float &value : grid.values_) {
        if (!std::isfinite(value) || static_cast<double>(value) == noData)
            value = std::numeric_limits<float>::quiet_NaN();
    }
    return grid;
}
