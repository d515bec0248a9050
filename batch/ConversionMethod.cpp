/*
 * Runs a method's virtual arithmetic for one point and turns the exceptions it may throw into a
 * FieldError for the line. The public conversions each pass their work as a step to PointFailure,
 * which returns nothing on success. On failure, the exception's type, or the grid it names,
 * selects the message.
 */
#include "ConversionMethod.h"

#include "Exceptions.h"
#include "FieldError.h"
#include "Messages.h"
#include "OutsideNationalGrids.h"

#include <stdexcept>

namespace batch {

namespace {

// A point the projection's arithmetic fails on, with the failure's kind.
FieldError ProjectionError(const EMathError &error)
{
    // The kinds with a wording of their own are tested first; whatever other EMathError arrives
    // gets the invalid-operation text.
    if (dynamic_cast<const EZeroDivide *>(&error))
        return FieldError(TranslateErrorColumn("the point is outside what the projection covers "
                                               "(Floating point division by zero)"));
    if (dynamic_cast<const EOverflow *>(&error))
        return FieldError(TranslateErrorColumn(
                "the point is outside what the projection covers (Floating point overflow)"));
    return FieldError(TranslateErrorColumn(
            "the point is outside what the projection covers (Invalid floating point operation)"));
}

FieldError OutsideGridError(const OutsideNationalGrids &error)
{
    switch (error.Grid()) {
    case NationalGrid::Table:
        return FieldError(TranslateErrorColumn(
                "outside ČÚZK's correction table between S-JTSK and S-JTSK/05"));
    case NationalGrid::Geoid:
        return FieldError(TranslateErrorColumn("outside the CR-2005 geoid model"));
    case NationalGrid::Quasigeoid:
        return FieldError(TranslateErrorColumn("outside the DVRM05 quasigeoid model"));
    // Leaves the switch for the return below, so that the function returns a value whichever way
    // the switch goes.
    case NationalGrid::Jtsk03Shift:
        break;
    }
    return FieldError(
            TranslateErrorColumn("outside GKÚ's shift grid between S-JTSK [JTSK03] and S-JTSK"));
}

// Runs a conversion step; the failure a point meets, as the error column
// says it.
template<typename Step> std::optional<FieldError> PointFailure(Step step)
{
    // Exceptions of other types pass through to the caller, so they are not reported as a point's
    // failure.
    try {
        step();
    } catch (const EMathError &error) {
        return ProjectionError(error);
    } catch (const OutsideNationalGrids &error) {
        return OutsideGridError(error);
    }
    return std::nullopt;
}

} // namespace

std::optional<FieldError> ConversionMethod::ConvertForward(double lat_rad, double lon_rad,
                                                           double h_m, ForwardPoint &point) const
{
    // The assignment happens after Forward has returned, so a throw leaves point untouched.
    return PointFailure([&] { point = Forward(lat_rad, lon_rad, h_m); });
}

std::optional<FieldError> ConversionMethod::ConvertForwardFromBpv(double lat_rad, double lon_rad,
                                                                  double bpvHeight_m,
                                                                  ForwardPoint &point) const
{
    return PointFailure([&] {
        // Comes first because Forward takes an ellipsoidal height; if this throws, Forward is not
        // run.
        const double h_m = EllipsoidalHeight(lat_rad, lon_rad, bpvHeight_m);
        point = Forward(lat_rad, lon_rad, h_m);
        // Replaces the height Forward gave; nothing after the assignment above can throw, so point
        // is never left half changed.
        point.height_m = h_m;
    });
}

double ConversionMethod::EllipsoidalHeight(double, double, double) const
{
    // PointFailure does not catch a logic_error, so this leaves ConvertForwardFromBpv as an
    // exception, not as a line's error.
    throw std::logic_error("a Bpv height given to a method without a geoid");
}

std::optional<FieldError> ConversionMethod::ConvertInverse(double x_m, double y_m, double h_m,
                                                           GeodeticPoint &point) const
{
    return PointFailure([&] { point = Inverse(x_m, y_m, h_m); });
}

} // namespace batch
