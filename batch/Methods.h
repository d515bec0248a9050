// The four methods of prepocet-batch (ConversionMethod.h):
//   helmert  the window's arithmetic (SjtskConversion.h), the default: the
//            seven-parameter Helmert transformation between WGS-84 and
//            S-JTSK with the Krovak projection, one set of parameters for
//            the whole country, about 1 m against the Czech realisation of
//            S-JTSK;
//   cuzk     ČÚZK's national transformation (CuzkTransformation.h);
//   jtsk03   GKÚ's transformation to S-JTSK [JTSK03] (SlovakTransformation.h);
//   gku      the same with GKÚ's shift grid to S-JTSK.
// The national ones have Baltic heights on the S-JTSK side.
#pragma once

#include "ConversionMethod.h"
#include "Method.h"

#include <memory>
#include <optional>
#include <string>

namespace batch {

// The window's method, which needs no grid.
const ConversionMethod &HelmertMethod();

// The method over the grids built into the program, or over the GeoTIFF
// files in gridFolder (UTF-8) when it is given. Throws FileError when the
// files are missing or unreadable, or when this build reads none.
std::unique_ptr<ConversionMethod> LoadMethod(Method method,
                                             const std::optional<std::string> &gridFolder);

} // namespace batch
