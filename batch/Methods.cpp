/*
 * Implements the conversion methods as subclasses of ConversionMethod, each pairing a table of
 * result columns and an area with a transformation done elsewhere. The overrides of Forward,
 * Inverse and EllipsoidalHeight are private, so callers reach them through the base class, and
 * they only pass values on in radians and metres and repack the results. HelmertMethod hands out
 * one shared object, while LoadMethod gives the caller a new one that owns its grids. Failures to
 * read grid files leave here as FileError with a translated text.
 */
#include "Methods.h"

#include "CuzkTransformation.h"
#include "GridFileMessage.h"
#include "Messages.h"
#include "OutputSink.h"
#include "SjtskConversion.h"
#include "SlovakTransformation.h"

namespace batch {

namespace {

// The window's method: WGS-84 on one side, the Bessel ellipsoid's
// coordinates and height with the plane on the other.
constexpr ForwardColumn kHelmertForward[] = {
        {ForwardQuantity::Latitude, "bessel_lat_deg", "bessel_lat_dms"},
        {ForwardQuantity::Longitude, "bessel_lon_deg", "bessel_lon_dms"},
        {ForwardQuantity::Height, "bessel_h_m", "bessel_h_m"},
        {ForwardQuantity::PlaneFirst, {}, {}},
        {ForwardQuantity::PlaneSecond, {}, {}},
};
// The forward columns stand in the order in which a line's results are written: latitude,
// longitude, height, then the plane.
constexpr MethodColumns kHelmertColumns {
        {"wgs84_lat", "wgs84_lon", "wgs84_h_m"},
        "bessel_h_m",
        kHelmertForward,
        {"wgs84_lat_deg", "wgs84_lon_deg", "wgs84_h_m"},
        {"wgs84_lat_dms", "wgs84_lon_dms", "wgs84_h_m"},
};

// The national methods': ETRS89 on one side, the plane with Baltic heights
// on the other.
constexpr ForwardColumn kNationalForward[] = {
        {ForwardQuantity::PlaneFirst, {}, {}},
        {ForwardQuantity::PlaneSecond, {}, {}},
        {ForwardQuantity::Height, "bpv_h_m", "bpv_h_m"},
};
// The forward table has no latitude or longitude entry, which is what lets the national methods
// leave those two fields of a ForwardPoint at 0.
constexpr MethodColumns kNationalColumns {
        {"etrs89_lat", "etrs89_lon", "etrs89_h_m"},
        "bpv_h_m",
        kNationalForward,
        {"etrs89_lat_deg", "etrs89_lon_deg", "etrs89_h_m"},
        {"etrs89_lat_dms", "etrs89_lon_dms", "etrs89_h_m"},
};

// Holds no state and needs no grid. Unlike the national methods it does not override
// EllipsoidalHeight, as its heights on the S-JTSK side are Bessel ones, not Bpv.
class Helmert final : public ConversionMethod
{
public:
    Helmert() : ConversionMethod(kHelmertColumns, Area::Sjtsk) { }

    const char *Description() const override
    {
        // The window's Helmert parameters fit the Czech realisation of
        // S-JTSK; the Slovak one differs from it by metres.
        return Translate("WGS-84 and S-JTSK by the 7-parameter Helmert transformation with the "
                         "Krovak projection, accurate to about 1 m in the Czech Republic and "
                         "3.5-5.5 m in Slovakia against the national realisations of S-JTSK");
    }

    // Measured over the S-JTSK area, 41 by 41 points: X and Y move by 8 to
    // 26 mm for 1000 m of height, and the WGS-84 point inverse as much.
    int HeightlessShift_mm() const override { return 26; }

private:
    ForwardPoint Forward(double lat_rad, double lon_rad, double h_m) const override
    {
        const SjtskPosition p = Wgs84ToSjtsk(lat_rad, lon_rad, h_m);
        return {p.lat_rad, p.lon_rad, p.h_m, p.x_m, p.y_m};
    }

    // Here h_m is a height on the Bessel ellipsoid, and the height returned is one on the WGS-84
    // ellipsoid.
    GeodeticPoint Inverse(double x_m, double y_m, double h_m) const override
    {
        const Wgs84Position p = SjtskToWgs84(x_m, y_m, h_m);
        return {p.lat_rad, p.lon_rad, p.h_m};
    }
};

class Cuzk final : public ConversionMethod
{
public:
    explicit Cuzk(CuzkTransformation transformation)
        : ConversionMethod(kNationalColumns, Area::Sjtsk),
          transformation_(std::move(transformation))
    {
    }

    const char *Description() const override
    {
        return Translate("ETRS89 and S-JTSK with Baltic heights (Bpv) by ČÚZK's national "
                         "transformation (S-JTSK/05, its correction table and the CR-2005 geoid), "
                         "accurate to a few centimetres");
    }

    // Measured over the grids' area: 13 to 20 mm for 1000 m of height.
    int HeightlessShift_mm() const override { return 20; }

private:
    ForwardPoint Forward(double lat_rad, double lon_rad, double h_m) const override
    {
        const NationalPosition p = transformation_.Forward({lat_rad, lon_rad, h_m});
        // The zeros fill the latitude and longitude, which this transformation does not give and
        // kNationalColumns does not list; a column added there for either would print 0.
        return {0, 0, p.bpvHeight_m, p.x_m, p.y_m};
    }

    // Serves forward input whose height is already a Bpv one: the result is then the ETRS89
    // ellipsoidal height at that position.
    double EllipsoidalHeight(double lat_rad, double lon_rad, double bpvHeight_m) const override
    {
        return transformation_.EllipsoidalHeight(lat_rad, lon_rad, bpvHeight_m);
    }

    GeodeticPoint Inverse(double x_m, double y_m, double h_m) const override
    {
        return transformation_.Inverse(x_m, y_m, h_m);
    }

    CuzkTransformation transformation_;
};

// jtsk03 without the shift grid, gku with it.
class Slovak final : public ConversionMethod
{
public:
    // toSjtsk must be the value the transformation was built or loaded with. Here it only picks
    // the description; whether the shift grid is applied was settled when the transformation was
    // made.
    Slovak(SlovakTransformation transformation, bool toSjtsk)
        : ConversionMethod(kNationalColumns, Area::Slovakia),
          transformation_(std::move(transformation)), toSjtsk_(toSjtsk)
    {
    }

    const char *Description() const override
    {
        // Two whole texts in two calls, rather than one put together from parts, because xgettext
        // collects complete literals and a translator needs the full sentence.
        if (toSjtsk_)
            return Translate("ETRS89 and S-JTSK with Baltic heights (Bpv) by GKÚ's national "
                             "transformation (S-JTSK [JTSK03], its shift grid to S-JTSK and the "
                             "DVRM05 quasigeoid), accurate to 0.05 m in the plane and a few "
                             "centimetres in height");
        return Translate("ETRS89 and S-JTSK [JTSK03] with Baltic heights (Bpv) by GKÚ's "
                         "transformation (EPSG:8365 and the DVRM05 quasigeoid), exact in the "
                         "plane and accurate to a few centimetres in height");
    }

    // Measured over Slovakia, with the shift grid and without: at most
    // 6 mm for 1000 m of height.
    int HeightlessShift_mm() const override { return 6; }

private:
    ForwardPoint Forward(double lat_rad, double lon_rad, double h_m) const override
    {
        const SlovakPosition p = transformation_.Forward({lat_rad, lon_rad, h_m});
        return {0, 0, p.bpvHeight_m, p.x_m, p.y_m};
    }

    double EllipsoidalHeight(double lat_rad, double lon_rad, double bpvHeight_m) const override
    {
        return transformation_.EllipsoidalHeight(lat_rad, lon_rad, bpvHeight_m);
    }

    GeodeticPoint Inverse(double x_m, double y_m, double h_m) const override
    {
        return transformation_.Inverse(x_m, y_m, h_m);
    }

    SlovakTransformation transformation_;
    bool toSjtsk_;
};

} // namespace

const ConversionMethod &HelmertMethod()
{
    // Built on the first call, which the language makes safe between threads, and kept until the
    // program ends, so a converter may hold the reference.
    static const Helmert method;
    return method;
}

std::unique_ptr<ConversionMethod> LoadMethod(Method method,
                                             const std::optional<std::string> &gridFolder)
{
    // True for Gku alone: Jtsk03 gives BuiltIn(false), Gku BuiltIn(true). Cuzk never looks at it.
    const bool toSjtsk = method == Method::Gku;
    // Returns before gridFolder is looked at, so a folder given with this method is neither opened
    // nor a reason to fail, even in a build without libtiff.
    if (method == Method::Helmert)
        return std::make_unique<Helmert>();
    if (!gridFolder) {
        if (method == Method::Cuzk)
            return std::make_unique<Cuzk>(CuzkTransformation::BuiltIn());
        // Whatever is neither Helmert nor Cuzk ends up as Slovak, here and below, so a new value
        // of Method needs a branch of its own in both places.
        return std::make_unique<Slovak>(SlovakTransformation::BuiltIn(toSjtsk), toSjtsk);
    }
    // Asked only once a folder is given, so the built-in grids work without libtiff. It stands
    // outside the try block, and its message gets no hint about which grids to supply.
    if (!NodeGrid::CanRead())
        throw FileError(Translate("--grids needs libtiff, which this build of the program lacks; "
                                  "without --grids it uses the grids built into it"));
    // Only GridFileError is reworded; any other exception passes through as it is.
    try {
        if (method == Method::Cuzk)
            return std::make_unique<Cuzk>(CuzkTransformation::LoadFrom(*gridFolder));
        return std::make_unique<Slovak>(SlovakTransformation::LoadFrom(*gridFolder, toSjtsk),
                                        toSjtsk);
    } catch (const GridFileError &error) {
        // The pattern is translated first and filled afterwards. FormatText does not scan the
        // values it inserts, so a percent sign in a file's name comes out unchanged.
        if (method == Method::Cuzk)
            throw FileError(FormatText(
                    Translate(
                            "%s (ČÚZK's grids for --method cuzk; give their folder with --grids)"),
                    {GridFileMessage(error)}));
        throw FileError(FormatText(
                Translate("%s (GKÚ's grids for --method jtsk03 and gku; give their folder with "
                          "--grids)"),
                {GridFileMessage(error)}));
    }
}

} // namespace batch
