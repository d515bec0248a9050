// Where prepocet-batch finds ČÚZK's grids for the national method: the
// folder given on the command line, or else share/prepocet/grids beside the
// program's own folder, where both the installation and the build folder
// put them; and what the program says of a grid file it cannot read.
#pragma once

#include "NodeGrid.h"

#include <string>

namespace batch {

// The installed grids relative to the program's folder.
inline constexpr const char *kInstalledGridFolder = "../share/prepocet/grids";

// The folder given when there is one, whether or not it holds the grids, so
// that a missing grid's error names it; else the folder beside the program.
std::string FindGridFolder(const std::string &given, const std::string &programPath);

// A grid file's problem in the user's language; in English, what() of the
// error itself.
std::string GridFileMessage(const GridFileError &error);

} // namespace batch
