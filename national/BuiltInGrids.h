// The national grids built into the program, ČÚZK's correction table and
// CR-2005 geoid model and GKÚ's JTSK03 shift grid and DVRM05 quasigeoid:
// the build reads the GeoTIFF files in national/grids with libtiff on the
// machine that builds (national/embed/GridEmbedder.cpp) and compiles their
// nodes in, as the bit patterns of the 32-bit floats the files store, with
// their layout exact to the bit. So the national methods need no file at
// run time, and the Windows build, which has no libtiff, computes with the
// very numbers the Linux build reads.
#pragma once

#include "NodeGrid.h"

#include <cstddef>
#include <cstdint>

struct BuiltInGridData
{
    NodeGridLayout layout;
    const std::uint32_t *nodes; // the floats' bits, in NodeGrid::FromNodes's order
    std::size_t count;
    const char *fileName; // the GeoTIFF file it was read from
};

// Written at build time into BuiltInGrids.cpp in the build folder.
extern const BuiltInGridData kBuiltInCorrectionTable;
extern const BuiltInGridData kBuiltInGeoid;
extern const BuiltInGridData kBuiltInJtsk03Shift;
extern const BuiltInGridData kBuiltInQuasigeoid;

// The grid made from the built-in data.
NodeGrid BuiltInGrid(const BuiltInGridData &data);
