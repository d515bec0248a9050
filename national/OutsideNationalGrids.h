// The grids of the national transformations, and the failure of a point
// that lies outside one of them. A transformation never falls back to
// another method for such a point.
#pragma once

#include <stdexcept>

enum class NationalGrid {
    Table,       // ČÚZK's correction table between S-JTSK and S-JTSK/05
    Geoid,       // ČÚZK's geoid model CR-2005
    Quasigeoid,  // GKÚ's quasigeoid model DVRM05
    Jtsk03Shift, // GKÚ's shift between S-JTSK [JTSK03] and S-JTSK
};

// A point outside a grid; the message names the grid in English.
class OutsideNationalGrids : public std::runtime_error
{
public:
    explicit OutsideNationalGrids(NationalGrid grid);
    NationalGrid Grid() const { return grid_; }

private:
    NationalGrid grid_;
};
