/*
 * Picks the English message for a point outside one of the national grids and keeps the grid's
 * enumerator beside it, so that a handler can tell the grids apart without parsing text.
 */
#include "OutsideNationalGrids.h"

namespace {

const char *GridMessage(NationalGrid grid)
{
    switch (grid) {
    case NationalGrid::Table:
        return "outside ČÚZK's correction table between S-JTSK and S-JTSK/05";
    case NationalGrid::Geoid:
        return "outside the CR-2005 geoid model";
    case NationalGrid::Quasigeoid:
        return "outside the DVRM05 quasigeoid model";
    case NationalGrid::Jtsk03Shift:
        break;
    }
    return "outside GKÚ's shift grid between S-JTSK [JTSK03] and S-JTSK";
}

} // namespace

OutsideNationalGrids::OutsideNationalGrids(NationalGrid grid)
    : std::runtime_error(GridMessage(grid)), grid_(grid)
{
}
