// Builds without libtiff (the Windows build: Debian offers no libtiff for
// mingw-w64) read no grid files, and say so; the grids built into the
// program serve them instead.
#include "NodeGrid.h"

bool NodeGrid::CanRead()
{
    return false;
}

NodeGrid NodeGrid::Load(const std::string &path)
{
    throw GridFileError(GridProblem::NoReader, path);
}
