// What prepocet-batch says of a grid file it cannot read, in the user's
// language.
#pragma once

#include "NodeGrid.h"

#include <string>

namespace batch {

// A grid file's problem in the user's language; in English, what() of the
// error itself.
std::string GridFileMessage(const GridFileError &error);

} // namespace batch
