// Prints the forward conversion as one PROJ pipeline, so that PROJ's own
// programs (cct in bench/batch-vs-cct.sh) run the very text the tests run
// rather than a copy of it.
#include "ProjPipeline.h"

#include <iostream>

int main()
{
    std::cout << Wgs84ToKrovakPipeline() << '\n';
}
