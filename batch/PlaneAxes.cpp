/*
 * Converts coordinate pairs between a written form's column order and signs and the projection's X
 * and Y, and names those columns, so the four switches have to agree on each form's order.
 */
#include "PlaneAxes.h"

#include "Messages.h"

namespace batch {

PlanePoint FormToXy(AxisForm form, PlanePoint inForm)
{
    switch (form) {
    case AxisForm::Epsg5514:
        // The same swap and negation undoes itself in XyToForm: (-743000, -1043000) becomes X
        // 1043000, Y 743000, and back.
        return {-inForm.second, -inForm.first};
    case AxisForm::CzechList:
        return {inForm.second, inForm.first};
    case AxisForm::Epsg5513:
        // This form is already X then Y, so the pair falls through to the return unchanged.
        break;
    }
    return inForm;
}

PlanePoint XyToForm(AxisForm form, double x_m, double y_m)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return {-y_m, -x_m};
    case AxisForm::CzechList:
        return {y_m, x_m};
    case AxisForm::Epsg5513:
        break;
    }
    return {x_m, y_m};
}

std::array<std::string_view, 2> PlaneColumnNames(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return {"easting_m", "northing_m"};
    case AxisForm::CzechList:
        return {"y_west_m", "x_south_m"};
    case AxisForm::Epsg5513:
        break;
    }
    return {"x_south_m", "y_west_m"};
}

std::array<std::string_view, 2> PlaneAxisWords(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return {Translate("easting"), Translate("northing")};
    case AxisForm::CzechList:
        return {"Y", "X"};
    case AxisForm::Epsg5513:
        break;
    }
    return {"X", "Y"};
}

} // namespace batch
