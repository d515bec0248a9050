// The transformations between WGS-84 and S-JTSK that prepocet-batch runs,
// behind one call each way, and the words the summary names them with.
//
// The default is the window's arithmetic (SjtskConversion.h): the
// seven-parameter Helmert transformation between the two datums with the
// Krovak projection. One set of Helmert parameters for the whole country
// agrees with the national realisation of S-JTSK, which ČÚZK defines by a
// correction grid, to about 1 m. On request the national transformation
// itself (CuzkTransformation.h) runs instead, with Baltic heights.
#pragma once

#include "SjtskConversion.h"

#include <string_view>

namespace batch {

enum class Method {
    Helmert, // the window's 7-parameter Helmert transformation
    Cuzk,    // ČÚZK's national transformation over its grids
};

SjtskPosition TransformToSjtsk(double lat_rad, double lon_rad, double h_m);
Wgs84Position TransformToWgs84(double x_m, double y_m, double besselH_m);

// "7-parameter Helmert transformation, about 1 m against ...", in the
// user's language.
std::string_view TransformationDescription(Method method);

} // namespace batch
