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

// The decimal separator of a text made separator.
void UseSeparator(char *text, const char *end, char separator)
{
    for (; text != end; ++text) {
        if (*text == '.' || *text == ',')
            *text = separator;
    }
}

// A line's result columns, each after a delimiter, gathered here and added
// to the line at once: one copy for them all instead of one for each.
class ResultColumns
{
public:
    ResultColumns(std::string &out, char delimiter, char decimalSeparator)
        : out_(out), delimiter_(delimiter), decimalSeparator_(decimalSeparator)
    {
    }

    void AddFixed(double value, int decimals)
    {
        char *const start = StartColumn(kLongestFixed);
        end_ = WriteFixed(start, value, decimals);
        if (decimalSeparator_ != '.')
            UseSeparator(start, end_, decimalSeparator_);
    }

    // A text whose decimal separator becomes the chosen one, whichever it
    // has: appended to the line itself, after the columns before it.
    // An empty column: a result the line gives nothing for.
    void AddEmpty() { StartColumn(0); }

    void AddWithSeparator(std::string_view text)
    {
        Flush();
        out_ += delimiter_;
        const std::size_t start = out_.size();
        out_ += text;
        UseSeparator(out_.data() + start, out_.data() + out_.size(), decimalSeparator_);
    }

    // Appends the columns gathered so far to the line.
    void Flush()
    {
        out_.append(bytes_.data(), end_);
        end_ = bytes_.data();
    }

private:
    // Writes the delimiter, with room for size bytes after it, and returns
    // where they go.
    char *StartColumn(std::size_t size)
    {
        if (static_cast<std::size_t>(bytes_.data() + bytes_.size() - end_) < 1 + size)
            Flush();
        *end_++ = delimiter_;
        return end_;
    }

    std::string &out_;
    // Room for the five columns of the method with the most.
    std::array<char, 5 * (1 + kLongestFixed)> bytes_;
    char *end_ = bytes_.data();
    char delimiter_;
    char decimalSeparator_;
};

} // namespace

LineConverter::LineConverter(const InputFormat &format, const ResultStyle &style)
    : format_(format), layout_(format.Layout()), style_(style),
      method_(style.method ? *style.method : HelmertMethod()),
      delimiter_(DelimiterChar(format.delimiter)), hasHeight_(format.columns.height.has_value()),
      bpvInput_(hasHeight_ && format.direction == Direction::Forward &&
                format.heightKind == HeightKind::Bpv)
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
    ResultColumns results(out, delimiter_, style_.decimalSeparator);
    const auto addAngle = [&](double angle_rad, char positive, char negative) {
        if (style_.dms)
            results.AddWithSeparator(FormatDms(angle_rad, positive, negative));
        else
            results.AddFixed(static_cast<double>(angle_rad * kDegreesPerRadian), kAngleDecimals);
    };
    const auto addLength = [&](double length_m) { results.AddFixed(length_m, kLengthDecimals); };

    const Area area = method_.ServedArea();
    if (format_.direction == Direction::Forward) {
        if (!style_.anyPoint && !InArea(area, input.first, input.second))
            return FieldError(OutsideForwardMessage(area));
        ForwardPoint p {};
        if (auto failure = bpvInput_
                    ? method_.ConvertForwardFromBpv(input.first, input.second, input.height_m, p)
                    : method_.ConvertForward(input.first, input.second, input.height_m, p))
            return failure;
        const PlanePoint plane = XyToForm(format_.axes, p.x_m, p.y_m);
        for (const ForwardColumn &column : method_.Columns().forwardResults) {
            switch (column.quantity) {
            case ForwardQuantity::Latitude:
                addAngle(p.lat_rad, 'N', 'S');
                break;
            case ForwardQuantity::Longitude:
                addAngle(p.lon_rad, 'E', 'W');
                break;
            case ForwardQuantity::Height:
                // A line without a height gives none: the one written
                // would be the height of a point at the ellipsoid.
                if (hasHeight_)
                    addLength(p.height_m);
                else
                    results.AddEmpty();
                break;
            case ForwardQuantity::PlaneFirst:
                addLength(plane.first);
                break;
            case ForwardQuantity::PlaneSecond:
                addLength(plane.second);
                break;
            }
        }
        results.Flush();
        return std::nullopt;
    }
    // The line's plane coordinates are read as X and Y whatever their form.
    GeodeticPoint p {};
    if (auto failure = method_.ConvertInverse(input.first, input.second, input.height_m, p))
        return failure;
    if (!style_.anyPoint && !InArea(area, p.lat_rad, p.lon_rad))
        return FieldError(OutsideInverseMessage(area, format_.axes));
    addAngle(p.lat_rad, 'N', 'S');
    addAngle(p.lon_rad, 'E', 'W');
    if (hasHeight_)
        addLength(p.h_m);
    else
        results.AddEmpty();
    results.Flush();
    return std::nullopt;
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
        // One byte, nearly always: added as one.
        if (split.lineBreak.size() == 2)
            out += split.lineBreak;
        else
            out += split.lineBreak.empty() ? '\n' : split.lineBreak.front();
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
                out += forward && !bpvInput_ ? names.forwardInputs[2] : names.inverseHeight;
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
            else if (column.quantity == ForwardQuantity::Height && bpvInput_)
                append(names.forwardInputs[2]); // the ellipsoidal height the Bpv one has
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
