/*
 * Builds grids of float nodes from checked data and interpolates their bands at a point given in
 * the grid's own coordinates. FromNodes checks the layout and the node count once, and the index
 * arithmetic afterwards relies on that without checks of its own. Interpolate turns the point into
 * fractional node coordinates, counted from the west and from the south, and hands them to the
 * bilinear or the biquadratic routine; both pass them through SplitIndex, which refuses points off
 * the grid. A refused point gives a false result, while a layout that is not a grid's throws
 * GridFileError.
 */
#include "NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace {

// How close to the outermost nodes, in fractions of a step, a point still
// counts as on them, so that a point computed to lie on the edge is not
// refused for a rounding error.
constexpr double kEdgeTolerance = 1e-4;

// The value of a parabola through f0, f1 and f2 at t = 0, 1 and 2.
double Parabola(double t, double f0, double f1, double f2)
{
    const double firstDifference = f1 - f0;
    const double secondDifference = f2 - 2 * f1 + f0;
    // Newton's forward-difference form: for the values 0, 1 and 4 at t = 1.5 the differences are 1
    // and 2, giving 0 + 1.5 + 0.5 * 1.5 * 0.5 * 2 = 2.25.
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
    // Bounds the value before the cast, since converting a double beyond int's range is undefined.
    // -1 passes because a point just short of node 0 floors to it.
    if (lower < -1 || lower > nodes)
        return false;
    whole = static_cast<int>(lower);
    fraction = index - lower;
    if (whole < 0) {
        // An index of -0.00005 floors to -1 with fraction 0.99995 and is moved onto node 0.
        if (whole == -1 && fraction > 1 - kEdgeTolerance) {
            whole = 0;
            fraction = 0;
            return true;
        }
        return false;
    }
    if (whole + 1 >= nodes) {
        // The last node becomes the far end of the cell before it, so node whole + 1 exists
        // whenever the result is true: with 10 nodes, 9.00005 gives 8 and 1.
        if (whole + 1 == nodes && fraction < kEdgeTolerance && nodes > 1) {
            whole -= 1;
            fraction = 1;
            return true;
        }
        return false;
    }
    return true;
}

// The English message of a grid file's problem.
std::string GridProblemText(GridProblem problem, const std::string &path, const std::string &detail)
{
    const std::string file = "the grid file '" + path + "' ";
    switch (problem) {
    case GridProblem::NotFound:
        return file + "was not found";
    case GridProblem::Unreadable:
        return file + "cannot be read: " + detail;
    case GridProblem::NotRegularFile:
        return file + "cannot be read: it is not a regular file";
    case GridProblem::NotTiff:
        return file + "is not a readable TIFF file";
    case GridProblem::NotFloatStrips:
        return file + "does not hold a grid of 32-bit floating-point values in strips";
    case GridProblem::NoNodeSpacing:
        return file + "has no node spacing (GeoTIFF pixel scale)";
    case GridProblem::NoPosition:
        return file + "has no position (GeoTIFF tie point)";
    case GridProblem::RowUnreadable:
        return file + "could not be read (row " + detail + ")";
    case GridProblem::MoreNodesThanData:
        return file + "claims " + detail + " nodes, more than its data can hold";
    case GridProblem::NoReader:
        return file + "cannot be read: this build of the program has no GeoTIFF reader";
    case GridProblem::NotAGrid:
        return "a grid built into the program is not one: " + detail;
    case GridProblem::TableNotTwoOffsets:
        return "the correction table must hold two offsets a node";
    // Leaves the switch for the return below it, so every path through the function yields a text.
    case GridProblem::GeoidNotOneHeight:
        break;
    }
    return "the geoid model must hold one height a node";
}

} // namespace

// The base class is initialised before the members, so the message is built while path and detail
// still hold their text; only then are they moved.
GridFileError::GridFileError(GridProblem problem, std::string path, std::string detail)
    : std::runtime_error(GridProblemText(problem, path, detail)), problem_(problem),
      path_(std::move(path)), detail_(std::move(detail))
{
}

NodeGrid NodeGrid::FromNodes(const NodeGridLayout &layout, std::vector<float> nodes)
{
    // Two nodes each way are the least that make a cell, and four bands are what the result arrays
    // of both interpolators hold. Writing !(step > 0) refuses a NaN step too, which step <= 0
    // would let through.
    if (layout.columns < 2 || layout.rows < 2 || layout.bands < 1 || layout.bands > 4 ||
        !(layout.stepX > 0) || !(layout.stepY > 0) || !std::isfinite(layout.firstX) ||
        !std::isfinite(layout.firstY))
        throw GridFileError(GridProblem::NotAGrid, {}, "its layout is not a grid's");
    // Each factor is widened first, so that the product is not formed in int, where a large grid
    // could overflow.
    const std::size_t expected = static_cast<std::size_t>(layout.columns) *
            static_cast<std::size_t>(layout.rows) * static_cast<std::size_t>(layout.bands);
    if (nodes.size() != expected)
        throw GridFileError(GridProblem::NotAGrid, {},
                            std::to_string(layout.columns) + " x " + std::to_string(layout.rows) +
                                    " nodes of " + std::to_string(layout.bands) +
                                    " values were given " + std::to_string(nodes.size()) +
                                    " values");
    NodeGrid grid;
    grid.columns_ = layout.columns;
    grid.rows_ = layout.rows;
    grid.bands_ = layout.bands;
    grid.firstX_ = layout.firstX;
    grid.firstY_ = layout.firstY;
    grid.stepX_ = layout.stepX;
    grid.stepY_ = layout.stepY;
    grid.biquadratic_ = layout.biquadratic;
    grid.values_ = std::move(nodes);
    return grid;
}

// Nodes lie row by row with the bands of a node side by side: with 3 columns and 2 bands, column
// 1, row 2, band 1 is at (2 * 3 + 1) * 2 + 1 = 15. The caller must keep the indices in range.
double NodeGrid::Value(int column, int row, int band) const
{
    const auto index = (static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                        static_cast<std::size_t>(column)) *
                    static_cast<std::size_t>(bands_) +
            static_cast<std::size_t>(band);
    return values_[index];
}

// Stored rows run from north to south while interpolation counts northwards, so row 0 from the
// south is the last stored row.
double NodeGrid::FromSouth(int column, int rowFromSouth, int band) const
{
    return Value(column, rows_ - 1 - rowFromSouth, band);
}

bool NodeGrid::Interpolate(double x, double y, double *values) const
{
    const double column = (x - firstX_) / stepX_;
    const double southernY = NodeY(rows_ - 1);
    const double rowFromSouth = (y - southernY) / stepY_;
    // A window of three nodes needs three each way; a smaller grid is read bilinearly even when
    // marked biquadratic.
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
        // NaN times zero is still NaN, so a NaN corner refuses the point even where its weight is
        // zero.
        if (std::isnan(result[band]))
            return false;
    }
    // Copied only once every band has succeeded, so a refused point leaves the caller's values
    // untouched. They need room for one double per band.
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
        // Column 4.3 takes nodes 3 to 5 with fx 1.3, and 4.7 takes 4 to 6 with fx 0.7. At the
        // edges of 10 columns, 0.3 keeps nodes 0 to 2 and 8.7 is pushed back to 7 to 9 with fx
        // 1.7.
        x -= 1;
        fx += 1;
    }
    if ((fy <= 0.5 && y > 0) || y + 2 == rows_) {
        y -= 1;
        fy += 1;
    }
    // The window's three rows, south to north, from their western node.
    const auto bands = static_cast<std::size_t>(bands_);
    // The same index arithmetic as Value, done once per row; from there the next node of the same
    // band lies bands floats further on.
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
        // Three parabolas along the rows give values on the point's meridian, and a fourth through
        // those, at fy, gives the result.
        result[band] = Parabola(fy, alongRows[0], alongRows[1], alongRows[2]);
        if (std::isnan(result[band]))
            return false;
    }
    std::copy_n(result, bands, values);
    return true;
}
