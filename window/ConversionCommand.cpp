/*
 * Reads the nine inputs through the view, converts them and writes five results back. All inputs
 * are read and converted before the first result is written, so a text that is no number leaves no
 * partial results. The reading order decides which of several bad texts is reported.
 */
#include "ConversionCommand.h"

#include "DegreesMinutesSeconds.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "OutputRules.h"
#include "SjtskConversion.h"

namespace {

Extended ParseInput(const FormView &view, InputField field)
{
    return ParseReal(view.InputText(field));
}

// Reads one angle; its hemisphere text is read before its numbers.
double ReadAngle(const FormView &view, InputField degrees, InputField minutes, InputField seconds,
                 InputField hemisphere, std::string_view negativeLetter)
{
    const std::string letter = view.InputText(hemisphere);
    const Extended d = ParseInput(view, degrees);
    const Extended m = ParseInput(view, minutes);
    const Extended s = ParseInput(view, seconds);
    // The sign is applied to the finished angle: with "W" for a longitude, 0.25 becomes -0.25; any
    // other text, even an empty one, keeps it.
    const double angle_rad = DmsToRadians(d, m, s);
    // Only the exact capital letter turns the sign; "s" or "S " do not.
    return letter == negativeLetter ? -angle_rad : angle_rad;
}

} // namespace

void ConvertInputs(FormView &view)
{
    FloatingPointFailureGuard restoreSettingsOnFailure;

    // Filling comes before any number is read, so that an empty text converts as "0", and before
    // any result is written, because it runs the change handler that empties the results.
    for (InputField input : kNumericInputs) {
        if (view.InputText(input).empty())
            view.SetInputText(input, "0");
    }

    const double lat_rad =
            ReadAngle(view, InputField::LatitudeDegrees, InputField::LatitudeMinutes,
                      InputField::LatitudeSeconds, InputField::LatitudeHemisphere, "S");
    const double lon_rad =
            ReadAngle(view, InputField::LongitudeDegrees, InputField::LongitudeMinutes,
                      InputField::LongitudeSeconds, InputField::LongitudeHemisphere, "W");
    const double h_m = StoreDouble(ParseInput(view, InputField::Height));

    const SjtskPosition position = Wgs84ToSjtsk(lat_rad, lon_rad, h_m);

    view.SetResultText(ResultField::PlaneX, FormatTenths(position.x_m));
    view.SetResultText(ResultField::PlaneY, FormatTenths(position.y_m));
    view.SetResultText(ResultField::Latitude, FormatDms(position.lat_rad, 'N', 'S'));
    view.SetResultText(ResultField::Longitude, FormatDms(position.lon_rad, 'E', 'W'));
    view.SetResultText(ResultField::Height, FormatTenths(position.h_m));
}

void ClearResults(FormView &view)
{
    for (ResultField result : kResultsInWritingOrder)
        view.SetResultText(result, "");
}
