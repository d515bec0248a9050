// The transformations prepocet-batch offers, as --method names them.
#pragma once

namespace batch {

enum class Method {
    Helmert, // the window's 7-parameter Helmert transformation
    Cuzk,    // ČÚZK's national transformation over its grids
    Jtsk03,  // GKÚ's transformation to S-JTSK [JTSK03], with the DVRM05 quasigeoid
    Gku,     // the same, then GKÚ's shift grid to S-JTSK
};

// Whether the method's heights on the S-JTSK side are Baltic normal heights
// (Bpv), rather than heights on the Bessel ellipsoid; its ETRS89 side is
// then named ETRS89, rather than WGS-84.
inline bool HeightsAreBaltic(Method method)
{
    return method != Method::Helmert;
}

} // namespace batch
