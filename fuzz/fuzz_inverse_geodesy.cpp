// Any three doubles through the inverse conversion, as plane X, Y and Bessel
// height, and through the forward one, as WGS-84 latitude, longitude and
// height: each either fails with a floating-point exception of its kind or
// yields finite values, never a NaN or an infinity.
#include "Exceptions.h"
#include "SjtskConversion.h"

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
        const Wgs84Position p = SjtskToWgs84(values[0], values[1], values[2]);
        ExpectFinite(p.lat_rad, p.lon_rad, p.h_m);
    } catch (const EMathError &) {
    }

    try {
        const SjtskPosition p = Wgs84ToSjtsk(values[0], values[1], values[2]);
        ExpectFinite(p.lat_rad, p.lon_rad, p.h_m);
        ExpectFinite(p.x_m, p.y_m, 0);
    } catch (const EMathError &) {
    }
    return 0;
}
