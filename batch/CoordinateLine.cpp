#include "CoordinateLine.h"

#include "AngleText.h"
#include "DecimalNumber.h"
#include "ElementaryFunctions.h"
#include "FieldError.h"
#include "KrovakConstants.h"
#include "Messages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>

namespace batch {

namespace {

// The forward projection keeps the oblique longitude within 90 degrees, so
// its polar angle on the cone stays within n * 90 degrees: X is positive
// and |Y| at most 31.6 X. A plane point beyond that is the image of no
// point.
const double kLargestYPerX = [] {
    const SineCosine limit = SinCos(krovak::kN * std::numbers::pi / 2);
    return limit.sine / limit.cosine;
}();

// An angle may span this many blank-separated words: "50 5 0 N".
constexpr std::size_t kMostWordsInAnAngle = 4;
// A lone hemisphere letter this many words on, two angles' worth, still
// belongs to the angle being read.
constexpr std::size_t kWordsLookedAhead = 2 * kMostWordsInAnAngle;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLoneHemisphereLetter(std::string_view word)
{
    return word.size() == 1 &&
            (word[0] == 'N' || word[0] == 'S' || word[0] == 'E' || word[0] == 'W');
}

// Where the first blank at or after from is; the text's size when there is
// none. Eight bytes at a time where there are eight: every word of a
// blank-separated line is looked through here. In a word's eight bytes a
// blank is a byte that is zero after an exclusive or with it; the lowest
// byte found zero so is the first (the systems here are little-endian).
std::size_t FindBlank(std::string_view text, std::size_t from)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kEachByte = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    const auto zeroBytes = [](std::uint64_t word) {
        return (word - kEachByte) & ~word & kHighBits;
    };
    for (; from + 8 <= text.size(); from += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + from, sizeof word);
        const std::uint64_t blanks =
                zeroBytes(word ^ (' ' * kEachByte)) | zeroBytes(word ^ ('\t' * kEachByte));
        if (blanks != 0)
            return from + static_cast<std::size_t>(std::countr_zero(blanks) / 8);
    }
    while (from < text.size() && !IsBlank(text[from]))
        ++from;
    return from;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line's columns one at a time, blanks around each trimmed and double
// quotes around one removed.
class Columns
{
public:
    Columns(std::string_view line, Delimiter delimiter)
        : line_(line), delimiter_(DelimiterChar(delimiter)), blanks_(delimiter == Delimiter::Blanks)
    {
        if (blanks_)
            SkipBlanks();
    }

    bool AtEnd() const { return blanks_ ? position_ >= line_.size() : position_ > line_.size(); }

    // The next column; empty after the last.
    std::string_view Next()
    {
        quoted_ = false;
        if (AtEnd())
            return {};
        if (const std::optional<std::string_view> quoted = NextQuoted())
            return *quoted;
        if (blanks_)
            return NextWords(1);
        std::size_t end = line_.find(delimiter_, position_);
        if (end == std::string_view::npos)
            end = line_.size();
        std::string_view column = Trim(line_.substr(position_, end - position_));
        position_ = end + 1;
        if (column.size() >= 2 && column.front() == '"' && column.back() == '"')
            column = column.substr(1, column.size() - 2);
        return column;
    }

    // Whether the line may hold a hemisphere letter or a unit mark: without
    // one, no angle spans blanks.
    bool MayHoldMarks()
    {
        if (!marked_)
            marked_ = MayHaveAngleMarks(line_);
        return *marked_;
    }

    // Whether the column last returned was in double quotes.
    bool Quoted() const { return quoted_; }

    // Where the columns are split at blanks: the next angle, which may span
    // up to four words if it has marks, preferably written with the given
    // units (AngleText.h's Angle::units; 0 for any); otherwise the next
    // column.
    std::string_view NextAngle(Axis axis, bool decimalComma, unsigned preferredUnits)
    {
        // Looking ahead for angles that span words costs time that a line
        // without marks, the common kind, need not pay.
        if (!blanks_ || !MayHoldMarks())
            return Next();
        quoted_ = false;
        const std::size_t start = position_;
        std::array<std::string_view, kWordsLookedAhead> words {};
        std::array<std::size_t, kWordsLookedAhead> ends {};
        std::size_t count = 0;
        std::optional<std::size_t> loneLetter;
        for (; count < kWordsLookedAhead && !AtEnd(); ++count) {
            words[count] = NextWords(1);
            ends[count] = LastWordEnd();
            if (!loneLetter && IsLoneHemisphereLetter(words[count]))
                loneLetter = count;
        }
        Rewind(start);
        // The longest run shaped as an angle with marks, out of range or not:
        // "50 5 61 N" is one angle with too many seconds, not 50 and 5.
        std::optional<std::size_t> longest;
        for (std::size_t span = std::min(count, kMostWordsInAnAngle); span >= 1; --span) {
            const std::string_view text = line_.substr(start, ends[span - 1] - start);
            if (!MayHaveAngleMarks(text))
                continue;
            const Angle angle = ReadAngle(text, axis, decimalComma);
            if (angle.problem == AngleProblem::NotAnAngle)
                continue;
            if (preferredUnits == 0 || angle.units == preferredUnits)
                return NextWords(span);
            if (!longest)
                longest = span;
        }
        if (longest)
            return NextWords(*longest);
        // A lone hemisphere letter ahead closes the angle meant; the words up
        // to it do not read as one, and fail together.
        if (loneLetter && *loneLetter > 0)
            return NextWords(*loneLetter + 1);
        if (loneLetter) {
            std::size_t span = 1;
            while (span < std::min(count, kMostWordsInAnAngle) &&
                   !IsLoneHemisphereLetter(words[span]))
                ++span;
            return NextWords(span);
        }
        return NextWords(1);
    }

    std::size_t CountRest()
    {
        std::size_t count = 0;
        while (!AtEnd()) {
            Next();
            ++count;
        }
        return count;
    }

private:
    void SkipBlanks()
    {
        while (position_ < line_.size() && IsBlank(line_[position_]))
            ++position_;
    }

    // A column that opens with a double quote and ends with the quote that
    // closes it, blanks aside: its text between the quotes. Nothing for any
    // other column, which is then read as it stands.
    std::optional<std::string_view> NextQuoted()
    {
        std::size_t open = position_;
        while (open < line_.size() && IsPadding(line_[open]))
            ++open;
        if (open >= line_.size() || line_[open] != '"')
            return std::nullopt;
        std::size_t close = open + 1;
        for (;; close += 2) {
            close = line_.find('"', close);
            if (close == std::string_view::npos)
                return std::nullopt;
            if (close + 1 >= line_.size() || line_[close + 1] != '"')
                break;
        }
        std::size_t after = close + 1;
        while (after < line_.size() && IsPadding(line_[after]))
            ++after;
        const bool ends = after == line_.size() || blanks_ || line_[after] == delimiter_;
        if (!ends || (blanks_ && after == close + 1 && after < line_.size()))
            return std::nullopt;
        position_ = blanks_ ? after : after + 1;
        quoted_ = true;
        return line_.substr(open + 1, close - open - 1);
    }

    // Blanks around a column that are not its delimiter.
    bool IsPadding(char c) const { return IsBlank(c) && (blanks_ || c != delimiter_); }

    std::string_view NextWords(std::size_t count)
    {
        const std::size_t start = position_;
        for (std::size_t word = 0; word < count; ++word) {
            position_ = FindBlank(line_, position_);
            lastWordEnd_ = position_;
            SkipBlanks();
        }
        return line_.substr(start, lastWordEnd_ - start);
    }

    std::size_t LastWordEnd() const { return lastWordEnd_; }

    void Rewind(std::size_t position) { position_ = position; }

    std::string_view line_;
    char delimiter_;
    bool blanks_;
    std::optional<bool> marked_;
    std::size_t position_ = 0;
    std::size_t lastWordEnd_ = 0;
    bool quoted_ = false;
};

Angle ReadAngleColumn(std::string_view text, Axis axis, bool decimalComma)
{
    const Angle angle = ReadAngle(text, axis, decimalComma);
    if (angle.problem != AngleProblem::None)
        throw AngleProblemError(angle.problem, axis, text);
    return angle;
}

// The columns that hold lengths, as the messages name them.
enum class LengthColumn { X, Y, Easting, Northing, Height };

// The plane columns of an axis form, in its order.
std::array<LengthColumn, 2> PlaneColumns(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return {LengthColumn::Easting, LengthColumn::Northing};
    case AxisForm::CzechList:
        return {LengthColumn::Y, LengthColumn::X};
    case AxisForm::Epsg5513:
        break;
    }
    return {LengthColumn::X, LengthColumn::Y};
}

const char *NotANumberMessage(LengthColumn column)
{
    switch (column) {
    case LengthColumn::X:
        return TranslateErrorColumn("X %s is not a number");
    case LengthColumn::Y:
        return TranslateErrorColumn("Y %s is not a number");
    case LengthColumn::Easting:
        return TranslateErrorColumn("easting %s is not a number");
    case LengthColumn::Northing:
        return TranslateErrorColumn("northing %s is not a number");
    case LengthColumn::Height:
        break;
    }
    return TranslateErrorColumn("height %s is not a number");
}

const char *OutOfRangeMessage(LengthColumn column)
{
    switch (column) {
    case LengthColumn::X:
        return TranslateErrorColumn("X %s is out of range");
    case LengthColumn::Y:
        return TranslateErrorColumn("Y %s is out of range");
    case LengthColumn::Easting:
        return TranslateErrorColumn("easting %s is out of range");
    case LengthColumn::Northing:
        return TranslateErrorColumn("northing %s is out of range");
    case LengthColumn::Height:
        break;
    }
    return TranslateErrorColumn("height %s is out of range");
}

double ReadLengthColumn(std::string_view text, LengthColumn column, bool decimalComma)
{
    const std::optional<Extended> value = ReadNumberField(text, decimalComma);
    if (!value)
        throw FieldError(NotANumberMessage(column), {QuoteField(text)});
    if (!(std::fabs(*value) < kDoubleOverflowThreshold))
        throw FieldError(OutOfRangeMessage(column), {QuoteField(text)});
    return static_cast<double>(*value);
}

// A plain loop: find_first_of looks up its set once a character, which
// costs more than the rest of reading an angle.
bool SpansBlanks(std::string_view text)
{
    for (const char c : text) {
        if (c == ' ' || c == '\t')
            return true;
    }
    return false;
}

// Two angles of a line, one of them spanning blanks, written alike: the
// same parts, the letter on the same side.
void CheckWrittenAlike(const Angle &latitude, std::string_view latitudeText, const Angle &longitude,
                       std::string_view longitudeText)
{
    if (!SpansBlanks(latitudeText) && !SpansBlanks(longitudeText))
        return;
    if (latitude.units == longitude.units && latitude.letter == longitude.letter)
        return;
    throw FieldError(TranslateErrorColumn("latitude %s and longitude %s are not written alike: is "
                                          "a part or a hemisphere letter missing?"),
                     {QuoteField(latitudeText), QuoteField(longitudeText)});
}

FieldError UnnamedColumnsError(std::size_t count, bool commaSplit)
{
    const std::string number = std::to_string(count);
    if (commaSplit)
        return FieldError(
                TranslateErrorColumnPlural(
                        "the line has %s column and no header names it: name it in a first line "
                        "(lat lon h and names for the others) or give --columns (a decimal comma "
                        "needs double quotes where commas split the columns)",
                        "the line has %s columns and no header names them: name them in a first "
                        "line (lat lon h and names for the others) or give --columns (a decimal "
                        "comma needs double quotes where commas split the columns)",
                        count),
                {number});
    return FieldError(TranslateErrorColumnPlural(
                              "the line has %s column and no header names it: name it in a first "
                              "line (lat lon h and names for the others) or give --columns",
                              "the line has %s columns and no header names them: name them in a "
                              "first line (lat lon h and names for the others) or give --columns",
                              count),
                      {number});
}

FieldError CountError(std::size_t count, const LineLayout &layout)
{
    const std::string number = std::to_string(count);
    const std::string expected = std::to_string(layout.columnCount);
    if (layout.countSource == CountSource::Header)
        return FieldError(TranslateErrorColumnPlural(
                                  "the line has %s column where the header has %s",
                                  "the line has %s columns where the header has %s", count),
                          {number, expected});
    return FieldError(TranslateErrorColumnPlural(
                              "the line has %s column where the first line has %s",
                              "the line has %s columns where the first line has %s", count),
                      {number, expected});
}

const char *MissingPlaneMessage(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return TranslateErrorColumn("a line needs easting and northing");
    case AxisForm::CzechList:
        return TranslateErrorColumn("a line needs Y and X");
    case AxisForm::Epsg5513:
        break;
    }
    return TranslateErrorColumn("a line needs X and Y");
}

// What a reader who mixed up the forms should be told.
const char *OutsideProjectionMessage(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return TranslateErrorColumn("easting %s and northing %s are outside the projection (in "
                                    "EPSG:5514 both are negative, easting first)");
    case AxisForm::CzechList:
        return TranslateErrorColumn("Y %s and X %s are outside the projection (in the Czech list "
                                    "order both are positive, Y first)");
    case AxisForm::Epsg5513:
        break;
    }
    return TranslateErrorColumn(
            "X %s and Y %s are outside the projection (X is a positive southing)");
}

} // namespace

Coordinates ReadCoordinates(std::string_view line, const LineLayout &layout,
                            std::size_t *fieldCount)
{
    const bool commaSplit = layout.delimiter == Delimiter::Comma;
    const bool forward = layout.direction == Direction::Forward;
    const CoordinateColumns &wanted = layout.columns;
    Columns columns(line, layout.delimiter);

    // Every column up to the last one wanted is split first, so that the
    // count of columns is known even for a line that then fails.
    struct Field
    {
        std::string_view text;
        bool present = false;
        bool decimalComma = false;
    };
    Field first, second, height;
    std::size_t last = std::max(wanted.first, wanted.second);
    if (wanted.height)
        last = std::max(last, *wanted.height);
    unsigned firstAngleUnits = 0;
    std::size_t index = 0;
    for (; index <= last && !columns.AtEnd(); ++index) {
        Field *field = index == wanted.first               ? &first
                : index == wanted.second                   ? &second
                : wanted.height && index == *wanted.height ? &height
                                                           : nullptr;
        if (field && forward && field != &height) {
            const Axis axis = field == &first ? Axis::Latitude : Axis::Longitude;
            field->text = columns.NextAngle(axis, !commaSplit, firstAngleUnits);
            // Only an angle that spans blanks sets how the second is sought.
            if (firstAngleUnits == 0 && columns.MayHoldMarks() && SpansBlanks(field->text))
                firstAngleUnits = ReadAngle(field->text, axis, !commaSplit).units;
        } else if (field) {
            field->text = columns.Next();
        } else {
            columns.Next();
            continue;
        }
        field->present = true;
        field->decimalComma = !commaSplit || columns.Quoted();
    }
    const std::size_t count = index + columns.CountRest();
    if (fieldCount)
        *fieldCount = count;
    if (layout.columnCount != 0 && count != layout.columnCount && !layout.unnamedColumns)
        throw CountError(count, layout);

    Coordinates read;
    read.decimalComma = (first.decimalComma && first.text.find(',') != std::string_view::npos) ||
            (second.decimalComma && second.text.find(',') != std::string_view::npos);
    if (forward) {
        // A latitude that fails says why before a missing longitude does:
        // it may have taken the words meant for both.
        Angle latitude;
        if (!first.text.empty())
            latitude = ReadAngleColumn(first.text, Axis::Latitude, first.decimalComma);
        if (first.text.empty() || second.text.empty())
            throw FieldError(TranslateErrorColumn("a line needs a latitude and a longitude"));
        const Angle longitude = ReadAngleColumn(second.text, Axis::Longitude, second.decimalComma);
        // Without a letter or a mark, no angle spans blanks.
        if (columns.MayHoldMarks())
            CheckWrittenAlike(latitude, first.text, longitude, second.text);
        read.first = latitude.value_rad;
        read.second = longitude.value_rad;
    } else {
        const std::array<LengthColumn, 2> plane = PlaneColumns(layout.axes);
        if (first.text.empty() || second.text.empty())
            throw FieldError(MissingPlaneMessage(layout.axes));
        const PlanePoint xy =
                FormToXy(layout.axes,
                         {ReadLengthColumn(first.text, plane[0], first.decimalComma),
                          ReadLengthColumn(second.text, plane[1], second.decimalComma)});
        read.first = xy.first;
        read.second = xy.second;
        // The cone's pole, X = Y = 0, passes, and fails in the projection.
        if (!(read.first >= 0 && std::fabs(read.second) <= kLargestYPerX * read.first))
            throw FieldError(OutsideProjectionMessage(layout.axes),
                             {QuoteField(first.text), QuoteField(second.text)});
    }
    // A line whose columns no header names has no height to say anything of.
    if (wanted.height && !layout.unnamedColumns) {
        if (height.text.empty())
            throw FieldError(height.present
                                     ? TranslateErrorColumn(
                                               "the height is empty (write 0 for a height of 0)")
                                     : TranslateErrorColumn("a line needs a height"));
        read.height_m = ReadLengthColumn(height.text, LengthColumn::Height, height.decimalComma);
    }
    // Read as far as the first three columns go, so that a line whose
    // angles say what is wrong says so.
    if (layout.unnamedColumns)
        throw UnnamedColumnsError(count, commaSplit);
    return read;
}

std::vector<std::string_view> SplitColumns(std::string_view line, Delimiter delimiter)
{
    std::vector<std::string_view> split;
    Columns columns(line, delimiter);
    while (!columns.AtEnd())
        split.push_back(columns.Next());
    return split;
}

char DelimiterChar(Delimiter delimiter)
{
    switch (delimiter) {
    case Delimiter::Tab:
        return '\t';
    case Delimiter::Semicolon:
        return ';';
    case Delimiter::Comma:
        return ',';
    case Delimiter::Blanks:
        break;
    }
    return ' ';
}

bool IsBlankLine(std::string_view line)
{
    return Trim(line).empty();
}

} // namespace batch
