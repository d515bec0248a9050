#include "InputStart.h"

#include "AngleText.h"
#include "DecimalNumber.h"
#include "FieldError.h"
#include "LineBreaks.h"
#include "SjtskArea.h"
#include "Transformation.h"

#include <algorithm>
#include <array>
#include <optional>

namespace batch {

namespace {

constexpr std::array<Delimiter, 4> kTrialOrder = {Delimiter::Tab, Delimiter::Semicolon,
                                                  Delimiter::Blanks, Delimiter::Comma};
constexpr std::array<Delimiter, 4> kFallbackOrder = {Delimiter::Tab, Delimiter::Semicolon,
                                                     Delimiter::Comma, Delimiter::Blanks};

// Names of a point-number column in Czech and English lists, in lower case
// (Č lowered too).
constexpr std::array<std::string_view, 20> kPointNumberNames = {
        // clang-format off
        "cislo", "\xC4\x8D\xC3\xADslo", "cislo bodu", "\xC4\x8D\xC3\xADslo bodu",
        "c.b.", "\xC4\x8D.b.", "cb", "\xC4\x8D" "b", "bod",
        "id", "point", "point id", "point_id", "pointid", "point no", "point_no", "pt",
        "name", "number", "nr",
        // clang-format on
};

// Whole lines of a text, without their line breaks.
class Lines
{
public:
    explicit Lines(std::string_view text) : text_(text) { }

    std::optional<std::string_view> Next()
    {
        if (position_ >= text_.size())
            return std::nullopt;
        const SplitLine split = FirstLine(text_.substr(position_));
        start_ = position_;
        position_ += split.line.size() + split.lineBreak.size();
        return split.line;
    }

    // The next line that is not blank.
    std::optional<std::string_view> NextNonBlank()
    {
        std::optional<std::string_view> line = Next();
        while (line && IsBlankLine(*line))
            line = Next();
        return line;
    }

    // Where the line last returned starts, and where the next one does.
    std::size_t LastStart() const { return start_; }
    std::size_t NextStart() const { return position_; }

private:
    std::string_view text_;
    std::size_t start_ = 0;
    std::size_t position_ = 0;
};

bool Holds(std::string_view line, Delimiter delimiter)
{
    if (delimiter == Delimiter::Blanks) {
        const std::size_t first = line.find_first_not_of(" \t");
        const std::size_t last = line.find_last_not_of(" \t");
        return first != std::string_view::npos &&
                line.substr(first, last - first).find_first_of(" \t") != std::string_view::npos;
    }
    return line.find(DelimiterChar(delimiter)) != std::string_view::npos;
}

InputFormat FormatWith(const FormatRequest &request, Delimiter delimiter,
                       const CoordinateColumns &columns, std::size_t columnCount)
{
    return {request.direction, delimiter, columnCount, request.axes, columns, false};
}

// Whether a point read under some delimiter lies in the area S-JTSK
// serves, which tells the delimiter meant from one under which the line
// merely reads ("50 5 59.9 N;14" read at blanks as 50 and 5).
bool InArea(const Coordinates &read, Direction direction)
{
    if (direction == Direction::Forward)
        return InSjtskArea(read.first, read.second);
    try {
        const Wgs84Position p = TransformToWgs84(read.first, read.second, read.height_m);
        return InSjtskArea(p.lat_rad, p.lon_rad);
    } catch (const EMathError &) {
        return false;
    }
}

// The format under which a data line reads, if there is one: the first
// delimiter under which its point lies in the area S-JTSK serves, or else
// the first under which it reads.
std::optional<InputFormat> FormatOfDataLine(std::string_view line, const FormatRequest &request,
                                            const CoordinateColumns &columns)
{
    std::optional<InputFormat> reads;
    for (const Delimiter delimiter : kTrialOrder) {
        if (!Holds(line, delimiter))
            continue;
        try {
            std::size_t count = 0;
            const Coordinates read = ReadCoordinates(
                    line, {delimiter, request.direction, request.axes, columns}, &count);
            InputFormat format = FormatWith(request, delimiter, columns, count);
            format.decimalComma = read.decimalComma;
            if (InArea(read, request.direction))
                return format;
            if (!reads)
                reads = format;
        } catch (const FieldError &) {
        }
    }
    return reads;
}

Delimiter LikelyDelimiter(std::string_view line)
{
    for (const Delimiter delimiter : kFallbackOrder) {
        if (Holds(line, delimiter))
            return delimiter;
    }
    return Delimiter::Blanks;
}

// The number of columns a line has under a format, angles that span blanks
// counting as one.
std::size_t ColumnCount(std::string_view line, const InputFormat &format)
{
    std::size_t count = 0;
    try {
        ReadCoordinates(line, format.Layout(), &count);
    } catch (const FieldError &) {
    }
    return count;
}

// Whether a column is written as a coordinate, in range or not.
bool ReadsAsCoordinate(std::string_view column, Axis axis, Direction direction)
{
    if (direction == Direction::Inverse)
        return ReadNumberField(column, true).has_value();
    return ReadAngle(column, axis, true).problem != AngleProblem::NotAnAngle;
}

bool IsHemisphereLetterOfAnyCase(char c)
{
    switch (c) {
    case 'N':
    case 'S':
    case 'E':
    case 'W':
    case 'n':
    case 's':
    case 'e':
    case 'w':
        return true;
    default:
        return false;
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether text holds a number with decimals, which names seldom do.
bool HoldsADecimalNumber(std::string_view text)
{
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if ((text[i] == '.' || text[i] == ',') && IsDigit(text[i - 1]) && IsDigit(text[i + 1]))
            return true;
    }
    return false;
}

// Whether a column that does not read as a coordinate still looks like one
// mistyped rather than a name: "e14", "50x".
bool LooksLikeAValue(std::string_view column)
{
    if (!column.empty() && IsHemisphereLetterOfAnyCase(column.front()) &&
        ReadNumberField(column.substr(1), true))
        return true;
    return !column.empty() && IsHemisphereLetterOfAnyCase(column.back()) &&
            ReadNumberField(column.substr(0, column.size() - 1), true).has_value();
}

bool IsHeader(std::string_view line, Delimiter delimiter, const FormatRequest &request,
              const CoordinateColumns &columns)
{
    if (HoldsADecimalNumber(line))
        return false;
    const std::vector<std::string_view> split = SplitColumns(line, delimiter);
    for (const std::size_t index : {columns.first, columns.second}) {
        if (index >= split.size())
            continue;
        const Axis axis = index == columns.first ? Axis::Latitude : Axis::Longitude;
        if (ReadsAsCoordinate(split[index], axis, request.direction) ||
            LooksLikeAValue(split[index]))
            return false;
    }
    return true;
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    // The capital and small letter c with caron differ in their last byte.
    for (std::size_t i = 0; i + 1 < lower.size(); ++i) {
        if (lower[i] == '\xC4' && lower[i + 1] == '\x8C')
            lower[i + 1] = '\x8D';
    }
    return lower;
}

bool NamesAPointNumber(std::string_view column)
{
    const std::string name = LowerCase(column);
    return std::find(kPointNumberNames.begin(), kPointNumberNames.end(), name) !=
            kPointNumberNames.end();
}

} // namespace

bool HoldsTwoNonBlankLines(std::string_view text)
{
    Lines lines(text);
    return lines.NextNonBlank() && lines.NextNonBlank();
}

InputStart DetectInputStart(std::string_view text, const FormatRequest &request)
{
    const CoordinateColumns defaultColumns = request.columns.value_or(CoordinateColumns {});
    Lines lines(text);
    const std::optional<std::string_view> first = lines.NextNonBlank();
    if (!first)
        return {FormatWith(request, Delimiter::Blanks, defaultColumns, 2), {}, 0, 0};
    if (const std::optional<InputFormat> format = FormatOfDataLine(*first, request, defaultColumns))
        return {*format, {}, 0, 0};

    const Delimiter firstDelimiter = LikelyDelimiter(*first);
    if (!IsHeader(*first, firstDelimiter, request, defaultColumns)) {
        InputFormat format = FormatWith(request, firstDelimiter, defaultColumns, 0);
        format.columnCount = ColumnCount(*first, format);
        return {format, {}, 0, 0};
    }

    const std::size_t headerStart = lines.LastStart();
    const std::size_t headerEnd = lines.NextStart();
    const std::optional<std::string_view> data = lines.NextNonBlank();
    // A point number that the header names comes before the coordinates.
    CoordinateColumns columns = defaultColumns;
    if (!request.columns) {
        const std::vector<std::string_view> names = SplitColumns(*first, firstDelimiter);
        if (!names.empty() && NamesAPointNumber(names.front()))
            columns = {1, 2, 3};
    }
    const std::optional<InputFormat> format =
            data ? FormatOfDataLine(*data, request, columns) : std::nullopt;
    const Delimiter delimiter = format ? format->delimiter : LikelyDelimiter(data ? *data : *first);
    InputFormat chosen = format ? *format : FormatWith(request, delimiter, columns, 0);
    chosen.columnCount = SplitColumns(*first, delimiter).size();
    return {chosen, *first, headerStart, headerEnd};
}

} // namespace batch
