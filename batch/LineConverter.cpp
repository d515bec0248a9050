#include "LineConverter.h"

#include "AngleUnits.h"
#include "FieldError.h"
#include "FixedFormat.h"
#include "SjtskConversion.h"

#include <array>

namespace batch {

namespace {

constexpr int kAngleDecimals = 9;  // 1e-9 degrees is 0.1 mm on the ground
constexpr int kLengthDecimals = 3; // millimetres

constexpr std::array<std::string_view, 5> kForwardResults = {"bessel_lat_deg", "bessel_lon_deg",
                                                             "bessel_h_m", "x_m", "y_m"};
constexpr std::array<std::string_view, 3> kInverseResults = {"wgs84_lat_deg", "wgs84_lon_deg",
                                                             "wgs84_h_m"};
constexpr std::array<std::string_view, 3> kForwardInputs = {"wgs84_lat", "wgs84_lon", "wgs84_h_m"};
constexpr std::array<std::string_view, 3> kInverseInputs = {"x_m", "y_m", "bessel_h_m"};
constexpr std::string_view kErrorColumn = "error";

double Degrees(double angle_rad)
{
    return static_cast<double>(angle_rad * kDegreesPerRadian);
}

std::size_t ResultCount(Direction direction)
{
    return direction == Direction::Forward ? kForwardResults.size() : kInverseResults.size();
}

} // namespace

LineConverter::LineConverter(const InputFormat &format)
    : format_(format), delimiter_(DelimiterChar(format.delimiter))
{
}

bool LineConverter::Convert(std::string_view line, std::string &out) const
{
    out += line;
    try {
        const Coordinates input = ReadCoordinates(line, format_.delimiter, format_.direction);
        if (format_.direction == Direction::Forward) {
            const SjtskPosition p = Wgs84ToSjtsk(input.first, input.second, input.height_m);
            for (const auto &[value, decimals] : {std::pair {Degrees(p.lat_rad), kAngleDecimals},
                                                  {Degrees(p.lon_rad), kAngleDecimals},
                                                  {p.h_m, kLengthDecimals},
                                                  {p.x_m, kLengthDecimals},
                                                  {p.y_m, kLengthDecimals}}) {
                out += delimiter_;
                AppendFixed(out, value, decimals);
            }
        } else {
            const Wgs84Position p = SjtskToWgs84(input.first, input.second, input.height_m);
            for (const auto &[value, decimals] : {std::pair {Degrees(p.lat_rad), kAngleDecimals},
                                                  {Degrees(p.lon_rad), kAngleDecimals},
                                                  {p.h_m, kLengthDecimals}}) {
                out += delimiter_;
                AppendFixed(out, value, decimals);
            }
        }
        out += delimiter_; // the empty error column
        return true;
    } catch (const FieldError &error) {
        AppendFailure(error.what(), out);
    } catch (const EMathError &error) {
        AppendFailure(error.what(), out);
    }
    return false;
}

void LineConverter::ConvertLines(std::string_view text, std::string &out, LineCounts &counts) const
{
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        const bool hasBreak = end != std::string_view::npos;
        if (!hasBreak)
            end = text.size();
        std::string_view line = text.substr(0, end);
        text.remove_prefix(hasBreak ? end + 1 : end);
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf)
            line.remove_suffix(1);

        if (IsBlankLine(line)) {
            out += line;
            ++counts.blank;
        } else if (Convert(line, out)) {
            ++counts.converted;
        } else {
            ++counts.failed;
        }
        out += crlf ? "\r\n" : "\n";
    }
}

void LineConverter::AppendHeader(std::string_view inputHeader, std::string &out) const
{
    const bool forward = format_.direction == Direction::Forward;
    if (!inputHeader.empty()) {
        out += inputHeader;
    } else {
        const auto &names = forward ? kForwardInputs : kInverseInputs;
        for (std::size_t column = 0; column < format_.columnCount; ++column) {
            if (column > 0)
                out += delimiter_;
            if (column < names.size())
                out += names[column];
            else
                out += "column" + std::to_string(column + 1);
        }
    }
    if (forward) {
        for (const std::string_view name : kForwardResults) {
            out += delimiter_;
            out += name;
        }
    } else {
        for (const std::string_view name : kInverseResults) {
            out += delimiter_;
            out += name;
        }
    }
    out += delimiter_;
    out += kErrorColumn;
}

void LineConverter::AppendTooLong(std::uint64_t limitBytes, std::string &out) const
{
    if (format_.columnCount > 1)
        out.append(format_.columnCount - 1, delimiter_);
    AppendFailure("line longer than " + std::to_string(limitBytes) + " bytes: not read", out);
}

void LineConverter::AppendFailure(std::string_view message, std::string &out) const
{
    out.append(ResultCount(format_.direction), delimiter_);
    out += delimiter_;
    out += message;
}

} // namespace batch
