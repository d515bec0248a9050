// The forward and inverse conversions against PROJ, a geodesy library none
// of us wrote, with the same pipeline: WGS-84 geodetic to geocentric, the
// same Helmert transformation, geocentric to Bessel geodetic, the Krovak
// projection. PROJ gives easting -Y and northing -X.
//
// PROJ inverts its small-angle Helmert step with the transposed matrix,
// which is not the exact inverse of the forward step and misses it by up
// to a millimetre. The inverse here is checked against PROJ's inverse
// pipeline with that one step replaced by the exact inverse of PROJ's own
// forward Helmert step, found by fixed-point iteration on it; and, with no
// replacement at all, by PROJ's forward pipeline taking the result back to
// the input.
#include "ConversionGrid.h"
#include "DatumTransformation.h"
#include "InverseDatum.h"
#include "InverseKrovak.h"
#include "KrovakProjection.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

namespace {

// For the record of each test's worst difference.
std::string Scientific(double value)
{
    std::ostringstream text;
    text << std::scientific << std::setprecision(2) << value;
    return text.str();
}

constexpr double kDegree = std::numbers::pi / 180;

const std::string kWgs84Geocentric =
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart "
        "+ellps=WGS84";
const std::string kHelmert = "+proj=helmert +x=-570.69 +y=-85.69 +z=-462.84 +rx=4.99821 "
                             "+ry=1.58676 +rz=5.2611 +s=-3.543 +convention=coordinate_frame";
const std::string kBesselToPlane =
        "+step +inv +proj=cart +a=6377397.15508 +rf=299.152812853 +step +proj=krovak +over "
        "+lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 "
        "+a=6377397.15508 +rf=299.152812853";

struct ProjDeleter
{
    void operator()(PJ *pj) const { proj_destroy(pj); }
};
using Proj = std::unique_ptr<PJ, ProjDeleter>;

class ProjAgreement : public testing::Test
{
protected:
    static Proj Create(const std::string &definition)
    {
        Proj pj(proj_create(PJ_DEFAULT_CTX, definition.c_str()));
        EXPECT_NE(pj, nullptr) << definition;
        return pj;
    }

    Proj pipeline_ = Create(kWgs84Geocentric + " +step " + kHelmert + " " + kBesselToPlane);
    Proj wgs84Geocentric_ = Create(kWgs84Geocentric);
    Proj helmert_ = Create(kHelmert);
    Proj besselToPlane_ = Create("+proj=pipeline " + kBesselToPlane);
};

struct Geodetic
{
    double lat_deg, lon_deg, h_m;
};

// The exact inverse of PROJ's forward Helmert step: PROJ's own inverse as
// the start, then corrections by the forward step's misses. Each
// correction shrinks the miss by the step's departure from the identity,
// 4e-5, so three leave nothing of a double.
PJ_COORD HelmertInverse(PJ *helmert, PJ_COORD sjtsk)
{
    PJ_COORD wgs84 = proj_trans(helmert, PJ_INV, sjtsk);
    for (int step = 0; step < 3; ++step) {
        const PJ_COORD forward = proj_trans(helmert, PJ_FWD, wgs84);
        for (int axis = 0; axis < 3; ++axis)
            wgs84.v[axis] += sjtsk.v[axis] - forward.v[axis];
    }
    return wgs84;
}

TEST_F(ProjAgreement, ForwardWithinHalfAMillimetre)
{
    double worst_m = 0;
    for (const GridPoint &p : ConversionGrid()) {
        double lat_rad = p.lat_deg * kDegree, lon_rad = p.lon_deg * kDegree, h_m = p.h_m;
        Wgs84ToBessel(lat_rad, lon_rad, h_m);
        double x_m, y_m;
        BesselToKrovak(lat_rad, lon_rad, x_m, y_m);
        const PJ_COORD proj =
                proj_trans(pipeline_.get(), PJ_FWD, proj_coord(p.lon_deg, p.lat_deg, p.h_m, 0));
        worst_m = std::max({worst_m, std::fabs(x_m + proj.xyz.y), std::fabs(y_m + proj.xyz.x),
                            std::fabs(h_m - proj.xyz.z)});
    }
    RecordProperty("worstMetres", Scientific(worst_m));
    EXPECT_LE(worst_m, 0.0005);
}

TEST_F(ProjAgreement, InverseWithinAHundredThousandthOfAnArcsecond)
{
    double worstAngle_arcsec = 0, worstHeight_m = 0, worstBack_m = 0;
    for (const GridPoint &p : ConversionGrid()) {
        // The plane point of the grid point, rounded to the millimetre.
        double lat_rad = p.lat_deg * kDegree, lon_rad = p.lon_deg * kDegree, h_m = p.h_m;
        Wgs84ToBessel(lat_rad, lon_rad, h_m);
        double x_m, y_m;
        BesselToKrovak(lat_rad, lon_rad, x_m, y_m);
        x_m = std::round(x_m * 1000) / 1000;
        y_m = std::round(y_m * 1000) / 1000;
        h_m = std::round(h_m * 1000) / 1000;
        const double besselH_m = h_m;

        KrovakToBessel(x_m, y_m, lat_rad, lon_rad);
        BesselToWgs84(lat_rad, lon_rad, h_m);
        const Geodetic ours {lat_rad / kDegree, lon_rad / kDegree, h_m};

        const PJ_COORD sjtsk =
                proj_trans(besselToPlane_.get(), PJ_INV, proj_coord(-y_m, -x_m, besselH_m, 0));
        const PJ_COORD wgs84 =
                proj_trans(wgs84Geocentric_.get(), PJ_INV, HelmertInverse(helmert_.get(), sjtsk));
        worstAngle_arcsec =
                std::max({worstAngle_arcsec, std::fabs(ours.lat_deg - wgs84.lpz.phi) * 3600,
                          std::fabs(ours.lon_deg - wgs84.lpz.lam) * 3600});
        worstHeight_m = std::max(worstHeight_m, std::fabs(ours.h_m - wgs84.lpz.z));

        const PJ_COORD back = proj_trans(pipeline_.get(), PJ_FWD,
                                         proj_coord(ours.lon_deg, ours.lat_deg, ours.h_m, 0));
        worstBack_m = std::max({worstBack_m, std::fabs(x_m + back.xyz.y),
                                std::fabs(y_m + back.xyz.x), std::fabs(besselH_m - back.xyz.z)});
    }
    RecordProperty("worstAngleArcsec", Scientific(worstAngle_arcsec));
    RecordProperty("worstHeightMetres", Scientific(worstHeight_m));
    RecordProperty("worstProjForwardMetres", Scientific(worstBack_m));
    EXPECT_LE(worstAngle_arcsec, 1e-5);
    EXPECT_LE(worstHeight_m, 0.0005);
    EXPECT_LE(worstBack_m, 0.0005);
}

} // namespace
