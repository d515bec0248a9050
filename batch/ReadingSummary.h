// The summary's lines on how an input was read: which column held what,
// and, for an input without heights, what that does to its results.
#pragma once

#include "ConversionMethod.h"
#include "InputStart.h"

#include <string>
#include <string_view>

namespace batch {

// "read: 1 'lat' latitude, 2 'lon' longitude, 3 'h' ellipsoidal height;
// 4 passed through", the columns counted from 1 and named as the header
// names them (header empty: none), in the user's language.
std::string ReadingText(const InputFormat &format, std::string_view header);

// For an input without a height column, what its results are: those of a
// height of 0, which moves the point by up to the method's figure per
// kilometre of height, without the height results. Empty for an input with
// heights.
std::string HeightlessText(const InputFormat &format, const ConversionMethod &method);

} // namespace batch
