// Any three doubles through the inverse conversion, as plane X, Y and Bessel
// height, and through the forward one, as WGS-84 latitude, longitude and
// height: each step either fails with a floating-point exception of its
// kind or yields finite values, never a NaN or an infinity.
#include "DatumTransformation.h"
#include "Exceptions.h"
#include "InverseDatum.h"
#include "InverseKrovak.h"
#include "KrovakProjection.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void ExpectFinite(double a, double b, double c)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double values[3];
    if (size != sizeof values)
        return 0;
    std::memcpy(values, data, sizeof values);
    for (const double value : values) {
        if (!std::isfinite(value))
            return 0;
    }

    try {
        double lat_rad, lon_rad, h_m = values[2];
        KrovakToBessel(values[0], values[1], lat_rad, lon_rad);
        ExpectFinite(lat_rad, lon_rad, h_m);
        BesselToWgs84(lat_rad, lon_rad, h_m);
        ExpectFinite(lat_rad, lon_rad, h_m);
    } catch (const EMathError &) {
    }

    try {
        double lat_rad = values[0], lon_rad = values[1], h_m = values[2];
        Wgs84ToBessel(lat_rad, lon_rad, h_m);
        ExpectFinite(lat_rad, lon_rad, h_m);
        double x_m, y_m;
        BesselToKrovak(lat_rad, lon_rad, x_m, y_m);
        ExpectFinite(x_m, y_m, 0);
    } catch (const EMathError &) {
    }
    return 0;
}
