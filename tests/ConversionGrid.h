// Points of the WGS-84 grid that the round-trip and PROJ tests sweep: the
// Czech lands densely and Europe where the Krovak projection is one to one.
//
// North of the cone's pole (59.8 degrees N, 24.8 degrees E) and in the far
// north-west the oblique longitude passes 90 degrees, where the projection,
// which takes its principal arcsine, folds the plane onto itself: there two
// points share X and Y and no inverse can tell them apart (the fold passes
// 55 degrees N at 8.5 degrees W and 58 degrees N at 4 degrees E). The grid
// keeps south of 54 degrees N from 9 degrees W and south of 58 degrees N
// from 5 degrees E.
#pragma once

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

// A worst difference as the tests record it.
inline std::string Scientific(double value)
{
    std::ostringstream text;
    text << std::scientific << std::setprecision(2) << value;
    return text.str();
}

struct GridPoint
{
    double lat_deg, lon_deg, h_m;
};

inline std::vector<GridPoint> ConversionGrid()
{
    struct Area
    {
        double south_deg, north_deg, west_deg, east_deg;
        int rows, columns;
    };
    constexpr Area kAreas[] = {
            {48.5, 51.1, 12.0, 18.9, 50, 50}, // the Czech lands
            {35.0, 54.0, -9.0, 40.0, 100, 100},
            {54.0, 58.0, 5.0, 40.0, 30, 50},
    };
    // Heights from below the sea to high mountains, in turn.
    constexpr double kHeights_m[] = {-100, 0, 250, 1600, 4800};

    std::vector<GridPoint> grid;
    int index = 0;
    for (const Area &area : kAreas) {
        for (int row = 0; row < area.rows; ++row) {
            for (int column = 0; column < area.columns; ++column) {
                grid.push_back(
                        {area.south_deg + (area.north_deg - area.south_deg) * row / (area.rows - 1),
                         area.west_deg +
                                 (area.east_deg - area.west_deg) * column / (area.columns - 1),
                         kHeights_m[index++ % 5]});
            }
        }
    }
    return grid;
}
