// One transformation between WGS-84 (or ETRS89) and S-JTSK as prepocet-batch
// runs it: its arithmetic both ways, the columns its results fill and their
// names, the area it serves and the words the summary names it with. The
// converter (LineConverter.h) knows no method but through this.
//
// A point the method cannot convert, because its arithmetic fails or it lies
// outside one of the method's grids, fails its line with a FieldError, the
// one failure of a line, handed back rather than thrown: the libraries'
// exception is caught once here, and a second throw for each failing line
// would cost more than converting it. A method that cannot be set up (its
// grids missing) fails the run with a FileError (OutputSink.h).
#pragma once

#include "Etrs89Datum.h"
#include "FieldError.h"
#include "PlaneAxes.h"
#include "ServedArea.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace batch {

// What a forward result column holds.
enum class ForwardQuantity {
    Latitude,    // on the Bessel ellipsoid
    Longitude,   // on the Bessel ellipsoid
    Height,      // on the Bessel ellipsoid, or a Baltic height
    PlaneFirst,  // the first plane coordinate in the chosen axis form
    PlaneSecond, // the second
};

struct ForwardColumn
{
    ForwardQuantity quantity;
    std::string_view name;    // none for the plane coordinates (PlaneAxes.h names them)
    std::string_view dmsName; // with --dms
};

// A point forward: what the forward columns hold.
struct ForwardPoint
{
    double lat_rad; // Bessel latitude, where the method's columns have it
    double lon_rad;
    double height_m;
    double x_m; // S-JTSK southing
    double y_m; // S-JTSK westing
};

// The names of a method's columns.
struct MethodColumns
{
    // Forward inputs: latitude, longitude, height.
    std::array<std::string_view, 3> forwardInputs;
    // The height inverse, beside the plane coordinates.
    std::string_view inverseHeight;
    std::span<const ForwardColumn> forwardResults;
    // Inverse results: latitude, longitude, height; in degrees and with --dms.
    std::array<std::string_view, 3> inverseResults;
    std::array<std::string_view, 3> inverseResultsDms;
};

class ConversionMethod
{
public:
    ConversionMethod(const MethodColumns &columns, Area area) : columns_(columns), area_(area) { }
    virtual ~ConversionMethod() = default;

    // Converts one point, angles in radians, into point; returns why it
    // cannot, leaving point as it was. Forward from latitude, longitude and
    // height; inverse from S-JTSK X, Y and the method's height, to
    // latitude, longitude and ellipsoidal height.
    std::optional<FieldError> ConvertForward(double lat_rad, double lon_rad, double h_m,
                                             ForwardPoint &point) const;
    // Forward from a Bpv height, by a method with a geoid (HeightKind.h):
    // the point's height is then its ellipsoidal height.
    std::optional<FieldError> ConvertForwardFromBpv(double lat_rad, double lon_rad,
                                                    double bpvHeight_m, ForwardPoint &point) const;
    std::optional<FieldError> ConvertInverse(double x_m, double y_m, double h_m,
                                             GeodeticPoint &point) const;

    const MethodColumns &Columns() const { return columns_; }
    Area ServedArea() const { return area_; }

    // What the method is, where it comes from and how accurate it is, in
    // the user's language: the summary's last line.
    virtual const char *Description() const = 0;

    // How far a point's results move, at most over the method's area, per
    // 1000 m of the height they are computed for: what computing them for a
    // height of 0 costs an input without heights.
    virtual int HeightlessShift_mm() const = 0;

protected:
    // The arithmetic, which may fail with the libraries' own exceptions
    // (EMathError, OutsideNationalGrids).
    virtual ForwardPoint Forward(double lat_rad, double lon_rad, double h_m) const = 0;
    // The ellipsoidal height of a point of this Bpv height. A method
    // without a geoid is never asked: an input with Bpv heights stops
    // before its lines are read (InputStart.h).
    virtual double EllipsoidalHeight(double lat_rad, double lon_rad, double bpvHeight_m) const;
    virtual GeodeticPoint Inverse(double x_m, double y_m, double h_m) const = 0;

private:
    MethodColumns columns_;
    Area area_;
};

} // namespace batch
