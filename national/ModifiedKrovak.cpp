#include "ModifiedKrovak.h"

#include "InverseKrovak.h"
#include "KrovakProjection.h"

namespace {

// The defining constants of the method (EPSG Guidance Note 7-2, Krovak
// Modified; ČÚZK's S-JTSK/05): the false origin, the point about which the
// polynomial is evaluated, and its coefficients.
constexpr double kFalseOrigin_m = 5000000.0;
constexpr double kEvaluationX_m = 1089000.0;
constexpr double kEvaluationY_m = 654000.0;
constexpr double kC1 = 2.946529277E-02;
constexpr double kC2 = 2.515965696E-02;
constexpr double kC3 = 1.193845912E-07;
constexpr double kC4 = -4.668270147E-07;
constexpr double kC5 = 9.233980362E-12;
constexpr double kC6 = 1.523735715E-12;
constexpr double kC7 = 1.696780024E-18;
constexpr double kC8 = 4.408314235E-18;
constexpr double kC9 = -8.331083518E-24;
constexpr double kC10 = -3.689471323E-24;

struct Correction
{
    double dx_m;
    double dy_m;
};

// The correction at a point given as a southing and a westing without the
// false origin.
Correction CorrectionAt(double x_m, double y_m)
{
    const double xr = x_m - kEvaluationX_m;
    const double yr = y_m - kEvaluationY_m;
    const double xr2 = xr * xr;
    const double yr2 = yr * yr;
    const double quartic = xr2 * xr2 + yr2 * yr2 - 6 * xr2 * yr2;
    const double crossQuartic = 4 * xr * yr * (xr2 - yr2);
    return {kC1 + kC3 * xr - kC4 * yr - 2 * kC6 * xr * yr + kC5 * (xr2 - yr2) +
                    kC7 * xr * (xr2 - 3 * yr2) - kC8 * yr * (3 * xr2 - yr2) + kC9 * crossQuartic +
                    kC10 * quartic,
            kC2 + kC3 * yr + kC4 * xr + 2 * kC5 * xr * yr + kC6 * (xr2 - yr2) +
                    kC8 * xr * (xr2 - 3 * yr2) + kC7 * yr * (3 * xr2 - yr2) - kC10 * crossQuartic +
                    kC9 * quartic};
}

} // namespace

void BesselToModifiedKrovak(double lat_rad, double lon_rad, double &x05_m, double &y05_m)
{
    double x_m = 0, y_m = 0;
    BesselToKrovak(lat_rad, lon_rad, x_m, y_m);
    const Correction correction = CorrectionAt(x_m, y_m);
    x05_m = x_m - correction.dx_m + kFalseOrigin_m;
    y05_m = y_m - correction.dy_m + kFalseOrigin_m;
}

void ModifiedKrovakToBessel(double x05_m, double y05_m, double &lat_rad, double &lon_rad)
{
    const double x_m = x05_m - kFalseOrigin_m;
    const double y_m = y05_m - kFalseOrigin_m;
    const Correction correction = CorrectionAt(x_m, y_m);
    KrovakToBessel(x_m + correction.dx_m, y_m + correction.dy_m, lat_rad, lon_rad);
}
