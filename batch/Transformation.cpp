#include "Transformation.h"

#include "Messages.h"

namespace batch {

SjtskPosition TransformToSjtsk(double lat_rad, double lon_rad, double h_m)
{
    return Wgs84ToSjtsk(lat_rad, lon_rad, h_m);
}

Wgs84Position TransformToWgs84(double x_m, double y_m, double besselH_m)
{
    return SjtskToWgs84(x_m, y_m, besselH_m);
}

std::string_view TransformationDescription(Method method)
{
    if (method == Method::Cuzk)
        return Translate("ETRS89 and S-JTSK with Baltic heights (Bpv) by ČÚZK's national "
                         "transformation (S-JTSK/05, its correction table and the CR-2005 geoid), "
                         "accurate to a few centimetres");
    // The window's Helmert parameters fit the Czech realisation of S-JTSK;
    // the Slovak one differs from it by metres.
    return Translate("WGS-84 and S-JTSK by the 7-parameter Helmert transformation with the Krovak "
                     "projection, accurate to about 1 m in the Czech Republic and 3.5-5.5 m in "
                     "Slovakia against the national realisations of S-JTSK");
}

} // namespace batch
