#include "LineConverter.h"

#include "AngleUnits.h"
#include "FieldError.h"
#include "FixedFormat.h"
#include "LineBreaks.h"
#include "Messages.h"
#include "Methods.h"
#include "OutputRules.h"
#include "ServedArea.h"
#include "Utf8.h"

#include <algorithm>
#include <array>

namespace batch {

namespace {

constexpr int kAngleDecimals = 9;  // 1e-9 degrees is 0.1 mm on the ground
constexpr int kLengthDecimals = 3; // millimetres

constexpr std::string_view kErrorColumn = "error";
// Where blanks split the columns, an absent one is written as this.
constexpr std::string_view kAbsentBetweenBlanks = "-";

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
      method_(style.method ? *style.method : HelmertMethod()),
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
        if (const std::optional<FieldError> failure = ConvertPoint(input, out)) {
            AppendFailure(*failure, line, out);
            return false;
        }
        out += delimiter_; // the empty error column
        return true;
    } catch (const FieldError &error) {
        AppendFailure(error, line, out);
    }
    return false;
}

std::size_t LineConverter::ResultCount() const
{
    return format_.direction == Direction::Forward ? method_.Columns().forwardResults.size()
                                                   : method_.Columns().inverseResults.size();
}

// The one place where a line's point is transformed. Nothing is appended
// before the point has converted.
std::optional<FieldError> LineConverter::ConvertPoint(const Coordinates &input,
                                                      std::string &out) const
{
    const Area area = method_.ServedArea();
    if (format_.direction == Direction::Forward) {
        if (!style_.anyPoint && !InArea(area, input.first, input.second))
            return FieldError(OutsideForwardMessage(area));
        ForwardPoint p {};
        if (auto failure = method_.ConvertForward(input.first, input.second, input.height_m, p))
            return failure;
        const PlanePoint plane = XyToForm(format_.axes, p.x_m, p.y_m);
        for (const ForwardColumn &column : method_.Columns().forwardResults) {
            switch (column.quantity) {
            case ForwardQuantity::Latitude:
                AppendAngle(p.lat_rad, 'N', 'S', out);
                break;
            case ForwardQuantity::Longitude:
                AppendAngle(p.lon_rad, 'E', 'W', out);
                break;
            case ForwardQuantity::Height:
                AppendLength(p.height_m, out);
                break;
            case ForwardQuantity::PlaneFirst:
                AppendLength(plane.first, out);
                break;
            case ForwardQuantity::PlaneSecond:
                AppendLength(plane.second, out);
                break;
            }
        }
        return std::nullopt;
    }
    // The line's plane coordinates are read as X and Y whatever their form.
    GeodeticPoint p {};
    if (auto failure = method_.ConvertInverse(input.first, input.second, input.height_m, p))
        return failure;
    if (!style_.anyPoint && !InArea(area, p.lat_rad, p.lon_rad))
        return FieldError(OutsideInverseMessage(area, format_.axes));
    AppendAngle(p.lat_rad, 'N', 'S', out);
    AppendAngle(p.lon_rad, 'E', 'W', out);
    AppendLength(p.h_m, out);
    return std::nullopt;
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
    const MethodColumns &names = method_.Columns();
    const std::array<std::string_view, 2> plane = PlaneColumnNames(format_.axes);
    if (!inputHeader.empty()) {
        out += inputHeader;
    } else {
        const CoordinateColumns &columns = format_.columns;
        for (std::size_t column = 0; column < format_.columnCount; ++column) {
            if (column > 0)
                out += delimiter_;
            if (column == columns.first)
                out += forward ? names.forwardInputs[0] : plane[0];
            else if (column == columns.second)
                out += forward ? names.forwardInputs[1] : plane[1];
            else if (columns.height && column == *columns.height)
                out += forward ? names.forwardInputs[2] : names.inverseHeight;
            else
                out += "column" + std::to_string(column + 1);
        }
    }
    const auto append = [&](std::string_view name) {
        out += delimiter_;
        out += name;
    };
    if (forward) {
        for (const ForwardColumn &column : names.forwardResults) {
            if (column.quantity == ForwardQuantity::PlaneFirst)
                append(plane[0]);
            else if (column.quantity == ForwardQuantity::PlaneSecond)
                append(plane[1]);
            else
                append(style_.dms ? column.dmsName : column.name);
        }
    } else {
        for (const std::string_view name :
             style_.dms ? names.inverseResultsDms : names.inverseResults)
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
