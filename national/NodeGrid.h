// A grid of correction values at regularly spaced nodes, read from a
// GeoTIFF file or built into the program (BuiltInGrids.h): ČÚZK's
// correction table between S-JTSK and S-JTSK/05 (two values a node,
// easting and northing offsets in metres, on a projected grid), the
// CR-2005 geoid and GKÚ's DVRM05 quasigeoid (one value a node, in metres),
// and GKÚ's shift between S-JTSK [JTSK03] and S-JTSK (two values a node,
// latitude and longitude offsets in arc-seconds), the last three on
// latitude-longitude grids in degrees. The files may store their values in
// strips or tiles, the bands interleaved or each in a plane of its own.
//
// Nodes are addressed in the grid's own coordinates (metres or degrees):
// node (column, row) stands at x = firstX + column * stepX and y = firstY -
// row * stepY, rows going south as the file stores them. The values between
// nodes are interpolated bilinearly or biquadratically, as the file's
// metadata asks; biquadratic interpolation fits a parabola through three
// nodes in each direction, on the 3 x 3 window whose middle node is the
// nearer one (NOAA's qterp, as PROJ's gridshift applies it), so that two
// implementations read the same table the same way.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// What is wrong with a grid file.
enum class GridProblem {
    NotFound,
    Unreadable,         // the detail is the system's reason
    NotRegularFile,     // a folder is Unreadable, with the system's reason
    NotTiff,            // libtiff cannot read it
    NotFloatStrips,     // not 32-bit floating-point values in strips or tiles
    NoNodeSpacing,      // no GeoTIFF pixel scale
    NoPosition,         // no GeoTIFF tie point
    RowUnreadable,      // the detail is the row's number
    MoreNodesThanData,  // claims more nodes than its data can hold; the detail is "columns x rows"
    NoReader,           // the program was built without libtiff
    NotAGrid,           // nodes built into the program that make no grid; the detail says how
    TableNotTwoOffsets, // the correction table's values (no file named)
    GeoidNotOneHeight,  // the geoid model's values (no file named)
};

// A grid file that is missing, unreadable or not of the expected form. The
// message (what()) names the file and the reason in English; a program
// that speaks another language words it from the problem, the file and the
// detail.
class GridFileError : public std::runtime_error
{
public:
    explicit GridFileError(GridProblem problem, std::string path = {}, std::string detail = {});
    GridProblem Problem() const { return problem_; }
    const std::string &Path() const { return path_; }
    const std::string &Detail() const { return detail_; }

private:
    GridProblem problem_;
    std::string path_;
    std::string detail_;
};

// Where a grid's nodes stand and how it is read: what a GeoTIFF file says
// in its tags, and what the grids built into the program (BuiltInGrids.h)
// carry beside their values.
struct NodeGridLayout
{
    int columns;
    int rows;
    int bands;
    double firstX; // the north-western node
    double firstY;
    double stepX;
    double stepY;
    bool biquadratic;
};

class NodeGrid
{
public:
    // Reads the whole file. Throws GridFileError naming the file and the
    // reason.
    static NodeGrid Load(const std::string &path);
    // Whether this build reads grid files at all.
    static bool CanRead();

    // A grid of the given nodes, row by row from the north with the bands
    // interleaved, NaN where there is no data. Throws GridFileError when
    // their number or the layout does not fit.
    static NodeGrid FromNodes(const NodeGridLayout &layout, std::vector<float> nodes);

    NodeGridLayout Layout() const
    {
        return {columns_, rows_, bands_, firstX_, firstY_, stepX_, stepY_, biquadratic_};
    }
    // Every stored value, in FromNodes's order.
    std::span<const float> Nodes() const { return values_; }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int Bands() const { return bands_; }
    bool Biquadratic() const { return biquadratic_; }
    // Overrides the method the file's metadata names.
    void UseBiquadratic(bool biquadratic) { biquadratic_ = biquadratic; }
    double NodeX(int column) const { return firstX_ + column * stepX_; }
    double NodeY(int row) const { return firstY_ - row * stepY_; }

    // The stored value, NaN where the file has no data.
    double Value(int column, int row, int band) const;

    // Writes one interpolated value a band into values (Bands() of them).
    // False, writing nothing, when (x, y) lies outside the nodes or any node
    // the interpolation needs has no data.
    bool Interpolate(double x, double y, double *values) const;

private:
    NodeGrid() = default;

    bool InterpolateBilinear(double column, double rowFromSouth, double *values) const;
    bool InterpolateBiquadratic(double column, double rowFromSouth, double *values) const;
    // The value at a node counted from the grid's southern row.
    double FromSouth(int column, int rowFromSouth, int band) const;

    int columns_ = 0;
    int rows_ = 0;
    int bands_ = 0;
    double firstX_ = 0;
    double firstY_ = 0;
    double stepX_ = 0;
    double stepY_ = 0;
    bool biquadratic_ = false;
    std::vector<float> values_; // row by row from the north, bands interleaved
};
