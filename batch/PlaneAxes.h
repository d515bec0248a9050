// The three forms in which S-JTSK plane coordinates are written.
//
// The Krovak projection gives X, a southing, and Y, a westing, both
// positive over the Czech and Slovak lands (X about 0.9 to 1.4 million
// metres, Y about 0.15 to 0.9 million).
//  - EPSG:5513 "S-JTSK / Krovak": X then Y, as the projection gives them
//    and as the Prepocet window shows them.
//  - EPSG:5514 "S-JTSK / Krovak East North": easting = -Y, then
//    northing = -X, both negative; what GIS software and the national web
//    services use.
//  - The Czech list order: Y then X, positive, as Czech coordinate lists
//    and forms write them.
#pragma once

#include <array>
#include <string_view>

namespace batch {

enum class AxisForm { Epsg5513, Epsg5514, CzechList };

struct PlanePoint
{
    double first;  // the value of the form's first column
    double second; // of its second
};

// The form's two columns as X and Y, and back.
PlanePoint FormToXy(AxisForm form, PlanePoint inForm);
PlanePoint XyToForm(AxisForm form, double x_m, double y_m);

// Column names for the output, in metres: "x_south_m", "easting_m", ...
std::array<std::string_view, 2> PlaneColumnNames(AxisForm form);

// The columns as the messages call them, in the user's language: "X",
// "easting", ...
std::array<std::string_view, 2> PlaneAxisWords(AxisForm form);

} // namespace batch
