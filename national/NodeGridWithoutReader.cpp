// Builds without libtiff (the Windows build: Debian offers no libtiff for
// mingw-w64) read no grid files, and say so; the grids built into the
// program serve them instead.
#include "NodeGrid.h"

const bool NodeGrid::kReadsFiles = false;

NodeGrid NodeGrid::Load(const std::string &path)
{
    throw GridFileError("the grid file '" + path +
                        "' cannot be read: this build of the program has no GeoTIFF reader");
}
