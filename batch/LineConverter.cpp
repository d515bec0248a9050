#include "LineConverter.h"

#include "AngleUnits.h"
#include "CuzkTransformation.h"
#include "FieldError.h"
#include "FixedFormat.h"
#include "LineBreaks.h"
#include "Messages.h"
#include "OutputRules.h"
#include "SjtskArea.h"
#include "Transformation.h"
#include "Utf8.h"

#include <algorithm>
#include <array>

namespace batch {

namespace {

constexpr int kAngleDecimals = 9;  // 1e-9 degrees is 0.1 mm on the ground
constexpr int kLengthDecimals = 3; // millimetres

constexpr std::array<std::string_view, 3> kForwardGeographic = {"bessel_lat_deg", "bessel_lon_deg",
                                                                "bessel_h_m"};
constexpr std::array<std::string_view, 3> kForwardGeographicDms = {"bessel_lat_dms",
                                                                   "bessel_lon_dms", "bessel_h_m"};
constexpr std::array<std::string_view, 3> kInverseResults = {"wgs84_lat_deg", "wgs84_lon_deg",
                                                             "wgs84_h_m"};
constexpr std::array<std::string_view, 3> kInverseResultsDms = {"wgs84_lat_dms", "wgs84_lon_dms",
                                                                "wgs84_h_m"};
constexpr std::array<std::string_view, 3> kForwardInputs = {"wgs84_lat", "wgs84_lon", "wgs84_h_m"};
constexpr std::string_view kInverseHeightInput = "bessel_h_m";
// The national method's: ETRS89 on one side, Baltic heights on the other.
constexpr std::array<std::string_view, 3> kNationalInverseResults = {
        "etrs89_lat_deg", "etrs89_lon_deg", "etrs89_h_m"};
constexpr std::array<std::string_view, 3> kNationalInverseResultsDms = {
        "etrs89_lat_dms", "etrs89_lon_dms", "etrs89_h_m"};
constexpr std::array<std::string_view, 3> kNationalForwardInputs = {"etrs89_lat", "etrs89_lon",
                                                                    "etrs89_h_m"};
constexpr std::string_view kBalticHeight = "bpv_h_m";
constexpr std::string_view kErrorColumn = "error";
// Where blanks split the columns, an absent one is written as this.
constexpr std::string_view kAbsentBetweenBlanks = "-";

constexpr std::size_t kForwardResultCount = 5;
constexpr std::size_t kInverseResultCount = 3;
constexpr std::size_t kNationalResultCount = 3; // two plane coordinates and a height either way

const char *OutsideAreaMessage()
{
    return TranslateErrorColumn("outside the S-JTSK area: latitude and longitude swapped?");
}

// A point the projection's arithmetic fails on, with the failure's kind.
FieldError ProjectionError(const EMathError &error)
{
    if (dynamic_cast<const EZeroDivide *>(&error))
        return FieldError(TranslateErrorColumn("the point is outside what the projection covers "
                                               "(Floating point division by zero)"));
    if (dynamic_cast<const EOverflow *>(&error))
        return FieldError(TranslateErrorColumn(
                "the point is outside what the projection covers (Floating point overflow)"));
    return FieldError(TranslateErrorColumn(
            "the point is outside what the projection covers (Invalid floating point operation)"));
}

FieldError OutsideGridsError(const OutsideNationalGrids &error)
{
    if (error.Grid() == NationalGrid::Geoid)
        return FieldError(TranslateErrorColumn("outside the CR-2005 geoid model"));
    return FieldError(
            TranslateErrorColumn("outside ČÚZK's correction table between S-JTSK and S-JTSK/05"));
}

// The decimal separator of the text appended after start made separator.
void UseSeparator(std::string &out, std::size_t start, char separator)
{
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] == '.' || out[i] == ',')
            out[i] = separator;
    }
}

} // namespace

LineConverter::LineConverter(const InputFormat &format, const ResultStyle &style)
    : format_(format), layout_(format.Layout()), style_(style),
      delimiter_(DelimiterChar(format.delimiter))
{
}

bool LineConverter::Convert(std::string_view line, std::string &out) const
{
    out += line;
    std::size_t columns = 0;
    try {
        Coordinates input;
        try {
            input = ReadCoordinates(line, layout_, &columns);
        } catch (const FieldError &) {
            AppendMissingColumns(columns, out);
            throw;
        }
        AppendMissingColumns(columns, out);
        const std::size_t resultsStart = out.size();
        try {
            ConvertPoint(input, out);
        } catch (...) {
            out.resize(resultsStart);
            throw;
        }
        out += delimiter_; // the empty error column
        return true;
    } catch (const FieldError &error) {
        AppendFailure(error, line, out);
    } catch (const EMathError &error) {
        AppendFailure(ProjectionError(error), line, out);
    } catch (const OutsideNationalGrids &error) {
        AppendFailure(OutsideGridsError(error), line, out);
    }
    return false;
}

std::size_t LineConverter::ResultCount() const
{
    if (style_.national)
        return kNationalResultCount;
    return format_.direction == Direction::Forward ? kForwardResultCount : kInverseResultCount;
}

void LineConverter::CheckInverseArea(double lat_rad, double lon_rad) const
{
    if (style_.anyPoint || InSjtskArea(lat_rad, lon_rad))
        return;
    switch (format_.axes) {
    case AxisForm::Epsg5514:
        throw FieldError(TranslateErrorColumn(
                "outside the S-JTSK area: easting and northing swapped or in another axis form?"));
    case AxisForm::CzechList:
        throw FieldError(TranslateErrorColumn(
                "outside the S-JTSK area: Y and X swapped or in another axis form?"));
    case AxisForm::Epsg5513:
        break;
    }
    throw FieldError(TranslateErrorColumn(
            "outside the S-JTSK area: X and Y swapped or in another axis form?"));
}

// The national transformation's counterpart of ConvertPoint.
void LineConverter::ConvertNationally(const Coordinates &input, std::string &out) const
{
    if (format_.direction == Direction::Forward) {
        if (!style_.anyPoint && !InSjtskArea(input.first, input.second))
            throw FieldError(OutsideAreaMessage());
        const NationalPosition p =
                style_.national->Forward({input.first, input.second, input.height_m});
        const PlanePoint plane = XyToForm(format_.axes, p.x_m, p.y_m);
        AppendLength(plane.first, out);
        AppendLength(plane.second, out);
        AppendLength(p.bpvHeight_m, out);
    } else {
        // The line's plane coordinates are read as X and Y whatever their form.
        const GeodeticPoint p = style_.national->Inverse(input.first, input.second, input.height_m);
        CheckInverseArea(p.lat_rad, p.lon_rad);
        AppendAngle(p.lat_rad, 'N', 'S', out);
        AppendAngle(p.lon_rad, 'E', 'W', out);
        AppendLength(p.h_m, out);
    }
}

// The one place where a line's point is transformed.
void LineConverter::ConvertPoint(const Coordinates &input, std::string &out) const
{
    if (style_.national) {
        ConvertNationally(input, out);
        return;
    }
    if (format_.direction == Direction::Forward) {
        if (!style_.anyPoint && !InSjtskArea(input.first, input.second))
            throw FieldError(OutsideAreaMessage());
        const SjtskPosition p = TransformToSjtsk(input.first, input.second, input.height_m);
        AppendAngle(p.lat_rad, 'N', 'S', out);
        AppendAngle(p.lon_rad, 'E', 'W', out);
        AppendLength(p.h_m, out);
        const PlanePoint plane = XyToForm(format_.axes, p.x_m, p.y_m);
        AppendLength(plane.first, out);
        AppendLength(plane.second, out);
    } else {
        const Wgs84Position p = TransformToWgs84(input.first, input.second, input.height_m);
        CheckInverseArea(p.lat_rad, p.lon_rad);
        AppendAngle(p.lat_rad, 'N', 'S', out);
        AppendAngle(p.lon_rad, 'E', 'W', out);
        AppendLength(p.h_m, out);
    }
}

void LineConverter::AppendAngle(double angle_rad, char positive, char negative,
                                std::string &out) const
{
    out += delimiter_;
    const std::size_t start = out.size();
    if (style_.dms)
        out += FormatDms(angle_rad, positive, negative);
    else
        AppendFixed(out, static_cast<double>(angle_rad * kDegreesPerRadian), kAngleDecimals);
    if (style_.decimalSeparator != '.' || style_.dms)
        UseSeparator(out, start, style_.decimalSeparator);
}

void LineConverter::AppendLength(double length_m, std::string &out) const
{
    out += delimiter_;
    const std::size_t start = out.size();
    AppendFixed(out, length_m, kLengthDecimals);
    if (style_.decimalSeparator != '.')
        UseSeparator(out, start, style_.decimalSeparator);
}

void LineConverter::AppendMissingColumns(std::size_t present, std::string &out) const
{
    for (std::size_t column = present; column < format_.columnCount; ++column) {
        out += delimiter_;
        if (format_.delimiter == Delimiter::Blanks)
            out += kAbsentBetweenBlanks;
    }
}

void LineConverter::ConvertLines(std::string_view text, std::string &out, LineCounts &counts) const
{
    while (!text.empty()) {
        const SplitLine split = FirstLine(text);
        text.remove_prefix(split.line.size() + split.lineBreak.size());
        if (IsBlankLine(split.line)) {
            out += split.line;
            ++counts.blank;
        } else if (Convert(split.line, out)) {
            ++counts.converted;
        } else {
            counts.CountFailure();
        }
        out += split.lineBreak.empty() ? std::string_view("\n") : split.lineBreak;
    }
}

void LineConverter::AppendHeader(std::string_view inputHeader, std::string &out) const
{
    const bool forward = format_.direction == Direction::Forward;
    const bool national = style_.national != nullptr;
    const auto &forwardInputs = national ? kNationalForwardInputs : kForwardInputs;
    const std::string_view inverseHeight = national ? kBalticHeight : kInverseHeightInput;
    if (!inputHeader.empty()) {
        out += inputHeader;
    } else {
        const std::array<std::string_view, 2> plane = PlaneColumnNames(format_.axes);
        const CoordinateColumns &columns = format_.columns;
        for (std::size_t column = 0; column < format_.columnCount; ++column) {
            if (column > 0)
                out += delimiter_;
            if (column == columns.first)
                out += forward ? forwardInputs[0] : plane[0];
            else if (column == columns.second)
                out += forward ? forwardInputs[1] : plane[1];
            else if (columns.height && column == *columns.height)
                out += forward ? forwardInputs[2] : inverseHeight;
            else
                out += "column" + std::to_string(column + 1);
        }
    }
    const auto append = [&](std::string_view name) {
        out += delimiter_;
        out += name;
    };
    if (forward && national) {
        for (const std::string_view name : PlaneColumnNames(format_.axes))
            append(name);
        append(kBalticHeight);
    } else if (forward) {
        for (const std::string_view name : style_.dms ? kForwardGeographicDms : kForwardGeographic)
            append(name);
        for (const std::string_view name : PlaneColumnNames(format_.axes))
            append(name);
    } else if (national) {
        for (const std::string_view name :
             style_.dms ? kNationalInverseResultsDms : kNationalInverseResults)
            append(name);
    } else {
        for (const std::string_view name : style_.dms ? kInverseResultsDms : kInverseResults)
            append(name);
    }
    out += delimiter_;
    out += kErrorColumn;
}

void LineConverter::AppendTooLong(std::uint64_t limitBytes, std::string &out) const
{
    if (format_.columnCount > 1)
        out.append(format_.columnCount - 1, delimiter_);
    const FieldError error(TranslateErrorColumnPlural("line longer than %s byte: not read",
                                                      "line longer than %s bytes: not read",
                                                      limitBytes),
                           {std::to_string(limitBytes)});
    AppendFailure(error, {}, out);
}

void LineConverter::AppendFailure(const FieldError &error, std::string_view line,
                                  std::string &out) const
{
    // The message's words in the line's encoding: Windows-1250 where the
    // input's first lines or this line are not UTF-8. English messages keep
    // the bytes they have always had.
    const bool windows1250 = MessagesTranslated() && (format_.windows1250 || !IsUtf8(line));
    const std::string message = windows1250 ? error.Windows1250Text() : std::string(error.what());
    out.append(ResultCount(), delimiter_);
    out += delimiter_;
    // A message that quotes a field in double quotes may hold the delimiter:
    // then the column is quoted too, its double quotes doubled.
    const bool quote = format_.delimiter != Delimiter::Blanks &&
            message.find(delimiter_) != std::string_view::npos;
    if (!quote) {
        out += message;
        return;
    }
    out += '"';
    for (const char c : message) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace batch
