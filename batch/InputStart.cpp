#include "InputStart.h"

#include "AngleText.h"
#include "ColumnNames.h"
#include "DecimalNumber.h"
#include "FieldError.h"
#include "LineBreaks.h"
#include "Messages.h"
#include "SjtskArea.h"
#include "SjtskConversion.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <optional>

namespace batch {

namespace {

constexpr std::array<Delimiter, 4> kTrialOrder = {Delimiter::Tab, Delimiter::Semicolon,
                                                  Delimiter::Blanks, Delimiter::Comma};
constexpr std::array<Delimiter, 4> kFallbackOrder = {Delimiter::Tab, Delimiter::Semicolon,
                                                     Delimiter::Comma, Delimiter::Blanks};

// A point, or a point and its height: the columns a line's shape names.
constexpr std::size_t kFewestShapeColumns = 2;
constexpr std::size_t kMostShapeColumns = 3;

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
    // Every tab ends a column: a line that holds one is not split at
    // blanks, which would take a run of tabs for one.
    if (delimiter == Delimiter::Blanks) {
        if (line.find('\t') != std::string_view::npos)
            return false;
        const std::size_t first = line.find_first_not_of(" \t");
        const std::size_t last = line.find_last_not_of(" \t");
        return first != std::string_view::npos &&
                line.substr(first, last - first).find_first_of(" \t") != std::string_view::npos;
    }
    return line.find(DelimiterChar(delimiter)) != std::string_view::npos;
}

Delimiter LikelyDelimiter(std::string_view line)
{
    for (const Delimiter delimiter : kFallbackOrder) {
        if (Holds(line, delimiter))
            return delimiter;
    }
    return Delimiter::Blanks;
}

// Whether a point read under some delimiter lies in the area S-JTSK
// serves, which tells the delimiter meant from one under which the line
// merely reads ("50 5 59.9 N;14" read at blanks as 50 and 5).
bool InArea(const Coordinates &read, Direction direction)
{
    if (direction == Direction::Forward)
        return InSjtskArea(read.first, read.second);
    try {
        const Wgs84Position p = SjtskToWgs84(read.first, read.second, read.height_m);
        return InSjtskArea(p.lat_rad, p.lon_rad);
    } catch (const EMathError &) {
        return false;
    }
}

// The number of a line's columns, angles that span blanks counting as one,
// without the empty ones at its end ("50.1;14.2;300;" has three).
std::size_t FilledColumnCount(std::string_view line, Delimiter delimiter,
                              const FormatRequest &request)
{
    std::size_t count = 0;
    try {
        ReadCoordinates(line, {delimiter, request.direction, request.axes, {0, 1, 2}}, &count);
    } catch (const FieldError &) {
    }
    if (delimiter != Delimiter::Blanks) {
        const std::vector<std::string_view> columns = SplitColumns(line, delimiter);
        for (auto column = columns.rbegin();
             column != columns.rend() && column->empty() && count > 0; ++column)
            --count;
    }
    return count;
}

// The columns a data line's shape names: the point, and the height when
// there is a third column; none for more.
std::optional<CoordinateColumns> ShapeColumns(std::size_t filledCount)
{
    if (filledCount > kMostShapeColumns)
        return std::nullopt;
    // Fewer columns than a point fail as they read.
    if (filledCount <= kFewestShapeColumns)
        return CoordinateColumns {0, 1, std::nullopt};
    return CoordinateColumns {0, 1, 2};
}

// The format of a first data line without a header under one delimiter:
// the columns --columns gives or the line's shape names, and the line's
// count of columns.
InputFormat FormatUnder(std::string_view line, Delimiter delimiter, const FormatRequest &request)
{
    InputFormat format;
    format.direction = request.direction;
    format.axes = request.axes;
    format.delimiter = delimiter;
    format.countSource = CountSource::FirstLine;
    if (request.columns) {
        format.columns = *request.columns;
    } else if (const std::optional<CoordinateColumns> shape =
                       ShapeColumns(FilledColumnCount(line, delimiter, request))) {
        format.columns = *shape;
    } else {
        format.unnamedColumns = true;
    }
    std::size_t count = 0;
    try {
        LineLayout layout = format.Layout();
        layout.unnamedColumns = false;
        ReadCoordinates(line, layout, &count);
    } catch (const FieldError &) {
    }
    format.columnCount = count;
    return format;
}

// The format of a first data line without a header: the first delimiter
// under which its point reads and lies in the area S-JTSK serves, or else
// the first under which it reads, or else the likeliest.
InputFormat FormatOfFirstDataLine(std::string_view line, const FormatRequest &request)
{
    std::optional<InputFormat> reads;
    for (const Delimiter delimiter : kTrialOrder) {
        if (!Holds(line, delimiter))
            continue;
        InputFormat format = FormatUnder(line, delimiter, request);
        if (format.unnamedColumns)
            continue;
        try {
            const Coordinates read = ReadCoordinates(line, format.Layout());
            format.decimalComma = read.decimalComma;
            if (InArea(read, request.direction))
                return format;
            if (!reads)
                reads = format;
        } catch (const FieldError &) {
        }
    }
    return reads ? *reads : FormatUnder(line, LikelyDelimiter(line), request);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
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

// Whether a field could be a coordinate, well written or not: it starts
// with a digit, or a decimal separator and a digit, after a sign or a
// hemisphere letter and blanks if it has them. "50:05:00", "n50.1",
// "1043423m" and "-743197" could; "lat", "wgs84_lat" and "N" could not.
bool CouldBeCoordinate(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    if (i < field.size() &&
        (field[i] == '+' || field[i] == '-' || IsHemisphereLetterOfAnyCase(field[i]))) {
        ++i;
        while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
            ++i;
    }
    if (i < field.size() && IsDigit(field[i]))
        return true;
    return i + 1 < field.size() && (field[i] == '.' || field[i] == ',') && IsDigit(field[i + 1]);
}

bool IsHeaderLine(std::string_view line)
{
    const std::vector<std::string_view> fields = SplitColumns(line, LikelyDelimiter(line));
    return std::none_of(fields.begin(), fields.end(), CouldBeCoordinate);
}

// The columns a header names, as the messages call them.
enum class NamedColumn { Latitude, Longitude, X, Y, Easting, Northing, Height };

NamedColumn ColumnOfRole(ColumnRole role, const NameContext &context)
{
    if (role == ColumnRole::Height)
        return NamedColumn::Height;
    const bool first = role == ColumnRole::First;
    if (context.direction == Direction::Forward)
        return first ? NamedColumn::Latitude : NamedColumn::Longitude;
    switch (context.axes) {
    case AxisForm::Epsg5514:
        return first ? NamedColumn::Easting : NamedColumn::Northing;
    case AxisForm::CzechList:
        return first ? NamedColumn::Y : NamedColumn::X;
    case AxisForm::Epsg5513:
        break;
    }
    return first ? NamedColumn::X : NamedColumn::Y;
}

// "the header names two latitude columns, 'lat' and 'sirka'".
const char *TwoColumnsMessage(NamedColumn column)
{
    switch (column) {
    case NamedColumn::Latitude:
        return Translate("the header names two latitude columns, %s and %s");
    case NamedColumn::Longitude:
        return Translate("the header names two longitude columns, %s and %s");
    case NamedColumn::X:
        return Translate("the header names two X columns, %s and %s");
    case NamedColumn::Y:
        return Translate("the header names two Y columns, %s and %s");
    case NamedColumn::Easting:
        return Translate("the header names two easting columns, %s and %s");
    case NamedColumn::Northing:
        return Translate("the header names two northing columns, %s and %s");
    case NamedColumn::Height:
        break;
    }
    return Translate("the header names two height columns, %s and %s");
}

// "the header names no latitude column (lat, latitude, sirka, ...)".
const char *NoColumnMessage(NamedColumn column)
{
    switch (column) {
    case NamedColumn::Latitude:
        return Translate("the header names no latitude column (%s, ...)");
    case NamedColumn::Longitude:
        return Translate("the header names no longitude column (%s, ...)");
    case NamedColumn::X:
        return Translate("the header names no X column (%s, ...)");
    case NamedColumn::Y:
        return Translate("the header names no Y column (%s, ...)");
    case NamedColumn::Easting:
        return Translate("the header names no easting column (%s, ...)");
    case NamedColumn::Northing:
        return Translate("the header names no northing column (%s, ...)");
    case NamedColumn::Height:
        break;
    }
    return Translate("the header names no height column (%s, ...)");
}

std::string_view FormOption(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return "--axes epsg5514";
    case AxisForm::CzechList:
        return "--axes czech";
    case AxisForm::Epsg5513:
        break;
    }
    return "--axes epsg5513";
}

NameContext ContextOfHeader(const std::vector<std::string_view> &names,
                            const FormatRequest &request)
{
    // A header that is not UTF-8 is taken as Windows-1250, the other usual
    // encoding of Czech files.
    const bool utf8 = std::all_of(names.begin(), names.end(), IsUtf8);
    return {request.direction, request.axes, request.method, utf8};
}

// The columns a header's names give. Throws LayoutError.
CoordinateColumns ColumnsOfHeader(const std::vector<std::string_view> &names,
                                  const FormatRequest &request)
{
    const NameContext context = ContextOfHeader(names, request);
    std::array<std::optional<std::size_t>, 4> found {}; // by ColumnRole
    std::optional<AxisForm> otherForm;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const ColumnRole role = RoleOfName(names[index], context);
        if (role == ColumnRole::Other) {
            if (!otherForm)
                otherForm = OtherFormOfName(names[index], context);
            continue;
        }
        std::optional<std::size_t> &slot = found[static_cast<std::size_t>(role)];
        if (slot)
            throw LayoutError(FormatText(TwoColumnsMessage(ColumnOfRole(role, context)),
                                         {QuoteField(names[*slot]), QuoteField(names[index])}));
        slot = index;
    }
    for (const ColumnRole role : {ColumnRole::First, ColumnRole::Second}) {
        if (found[static_cast<std::size_t>(role)])
            continue;
        std::string message = FormatText(NoColumnMessage(ColumnOfRole(role, context)),
                                         {UsualNames(role, context)});
        if (otherForm)
            message += "; " +
                    FormatText(Translate("its names are those of %s"), {FormOption(*otherForm)});
        throw LayoutError(message + "; " +
                          Translate("name it, or give the columns with --columns"));
    }
    return {*found[static_cast<std::size_t>(ColumnRole::First)],
            *found[static_cast<std::size_t>(ColumnRole::Second)],
            found[static_cast<std::size_t>(ColumnRole::Height)]};
}

// The height column's kind, from --heights, its header name (names may be
// empty: no header) or the method's own: a height the method cannot take,
// or whose kind nothing says, stops the input. Throws LayoutError.
void SettleHeight(InputFormat &format, const FormatRequest &request,
                  const std::vector<std::string_view> &names)
{
    if (!format.columns.height || format.unnamedColumns)
        return;
    const std::size_t column = *format.columns.height;
    std::string described = std::to_string(column + 1);
    HeightKind kind = UnnamedHeightKind(request.method, request.direction);
    if (column < names.size()) {
        const NameContext context = ContextOfHeader(names, request);
        described += ' ' + QuoteField(names[column]);
        if (RoleOfName(names[column], context) == ColumnRole::Height)
            kind = HeightKindOfName(names[column], context);
    }
    if (request.heights)
        kind = *request.heights;
    if (kind == HeightKind::None) {
        format.columns.height.reset();
        return;
    }
    if (kind == HeightKind::Unsaid)
        throw LayoutError(FormatText(
                Translate("column %s does not say which height it holds: say it with --heights "
                          "ellipsoidal (on the ellipsoid), --heights bpv (Baltic normal heights, "
                          "above sea level) or --heights none (not a height to use)"),
                {described}));
    if (!TakesHeight(request.method, request.direction, kind)) {
        if (kind == HeightKind::Bpv)
            throw LayoutError(FormatText(
                    Translate("column %s holds Baltic normal heights (Bpv), which the default "
                              "method cannot use, as it has no geoid: give --method cuzk, jtsk03 "
                              "or gku, or --heights none to convert without heights"),
                    {described}));
        throw LayoutError(FormatText(
                Translate("column %s holds heights on the Bessel ellipsoid, and the national "
                          "methods take Baltic normal heights (Bpv): give --heights bpv if the "
                          "column holds those, or --heights none to convert without heights"),
                {described}));
    }
    format.heightKind = kind;
}

// Text of two bytes a character, which no line of this program's inputs
// can be read from: a UTF-16 byte order mark, or a zero byte.
bool IsWideText(std::string_view text, std::string_view firstLine)
{
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
            firstLine.find('\0') != std::string_view::npos;
}

// The start of an input, whatever its encoding.
InputStart DetectLayout(std::string_view text, const FormatRequest &request)
{
    Lines lines(text);
    const std::optional<std::string_view> first = lines.NextNonBlank();
    if (first && IsWideText(text, *first))
        throw LayoutError(Translate("it is UTF-16 text, not text of one byte a character; save it "
                                    "as UTF-8 or Windows-1250"));
    if (!first) {
        InputFormat format;
        format.direction = request.direction;
        format.axes = request.axes;
        format.columns = request.columns.value_or(CoordinateColumns {0, 1, std::nullopt});
        SettleHeight(format, request, {});
        return {format, {}, 0, 0};
    }
    if (!IsHeaderLine(*first)) {
        InputFormat format = FormatOfFirstDataLine(*first, request);
        SettleHeight(format, request, {});
        return {format, {}, 0, 0};
    }

    const std::size_t headerStart = lines.LastStart();
    const std::size_t headerEnd = lines.NextStart();
    InputFormat format;
    format.direction = request.direction;
    format.axes = request.axes;
    format.delimiter = LikelyDelimiter(*first);
    format.countSource = CountSource::Header;
    const std::vector<std::string_view> names = SplitColumns(*first, format.delimiter);
    format.columnCount = names.size();
    format.columns = request.columns ? *request.columns : ColumnsOfHeader(names, request);
    SettleHeight(format, request, names);
    if (const std::optional<std::string_view> data = lines.NextNonBlank()) {
        try {
            format.decimalComma = ReadCoordinates(*data, format.Layout()).decimalComma;
        } catch (const FieldError &) {
        }
    }
    return {format, *first, headerStart, headerEnd};
}

} // namespace

bool HoldsTwoNonBlankLines(std::string_view text)
{
    Lines lines(text);
    return lines.NextNonBlank() && lines.NextNonBlank();
}

InputStart DetectInputStart(std::string_view text, const FormatRequest &request)
{
    InputStart start = DetectLayout(text, request);
    start.format.windows1250 = !IsUtf8(text);
    return start;
}

} // namespace batch
