#include "CoordinateLine.h"

#include "AngleText.h"
#include "DecimalNumber.h"
#include "FieldError.h"
#include "KrovakConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace batch {

namespace {

// The forward projection keeps the oblique longitude within 90 degrees, so
// its polar angle on the cone stays within n * 90 degrees: X is positive
// and |Y| at most 31.6 X. A plane point beyond that is the image of no
// point.
const double kLargestYPerX = std::tan(krovak::kN * std::numbers::pi / 2);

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

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line's columns one at a time, blanks around each trimmed and a pair
// of double quotes around one removed.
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
        if (AtEnd())
            return {};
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

    // Where the columns are split at blanks: the next angle, which may span
    // up to four words if it has marks; otherwise the next column.
    std::string_view NextAngle(Axis axis, bool decimalComma)
    {
        // Looking ahead for angles that span words costs time that a line
        // without marks, the common kind, need not pay.
        if (!marked_)
            marked_ = blanks_ && MayHaveAngleMarks(line_);
        if (!*marked_)
            return Next();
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
        for (std::size_t span = std::min(count, kMostWordsInAnAngle); span >= 1; --span) {
            const std::string_view text = line_.substr(start, ends[span - 1] - start);
            if (MayHaveAngleMarks(text) &&
                ReadAngle(text, axis, decimalComma).problem != AngleProblem::NotAnAngle)
                return NextWords(span);
        }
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

    std::string_view NextWords(std::size_t count)
    {
        const std::size_t start = position_;
        for (std::size_t word = 0; word < count; ++word) {
            while (position_ < line_.size() && !IsBlank(line_[position_]))
                ++position_;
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
};

double ReadAngleColumn(std::string_view text, Axis axis, bool decimalComma)
{
    const Angle angle = ReadAngle(text, axis, decimalComma);
    if (angle.problem != AngleProblem::None)
        throw FieldError(AngleProblemMessage(angle.problem, axis, text));
    return angle.value_rad;
}

double ReadLengthColumn(std::string_view text, std::string_view column, bool decimalComma)
{
    const std::optional<Extended> value = ReadNumberField(text, decimalComma);
    if (!value)
        throw FieldError(std::string(column) + " " + QuoteField(text) + " is not a number");
    if (!(std::fabs(*value) < kDoubleOverflowThreshold))
        throw FieldError(std::string(column) + " " + QuoteField(text) + " is out of range");
    return static_cast<double>(*value);
}

// What a reader who mixed up the forms should be told.
std::string AxisFormHint(AxisForm form)
{
    switch (form) {
    case AxisForm::Epsg5514:
        return "in EPSG:5514 both are negative, easting first";
    case AxisForm::CzechList:
        return "in the Czech list order both are positive, Y first";
    case AxisForm::Epsg5513:
        break;
    }
    return "X is a positive southing";
}

} // namespace

Coordinates ReadCoordinates(std::string_view line, const LineLayout &layout,
                            std::size_t *fieldCount)
{
    const bool decimalComma = layout.delimiter != Delimiter::Comma;
    const bool forward = layout.direction == Direction::Forward;
    const CoordinateColumns &wanted = layout.columns;
    Columns columns(line, layout.delimiter);

    // Every column up to the last one wanted is split first, so that the
    // count of columns is known even for a line that then fails.
    std::string_view first, second, height;
    std::size_t last = std::max(wanted.first, wanted.second);
    if (wanted.height)
        last = std::max(last, *wanted.height);
    std::size_t index = 0;
    for (; index <= last && !columns.AtEnd(); ++index) {
        if (index == wanted.first)
            first = forward ? columns.NextAngle(Axis::Latitude, decimalComma) : columns.Next();
        else if (index == wanted.second)
            second = forward ? columns.NextAngle(Axis::Longitude, decimalComma) : columns.Next();
        else if (wanted.height && index == *wanted.height)
            height = columns.Next();
        else
            columns.Next();
    }
    if (fieldCount)
        *fieldCount = index + columns.CountRest();

    Coordinates read;
    read.decimalComma = decimalComma &&
            (first.find(',') != std::string_view::npos ||
             second.find(',') != std::string_view::npos);
    if (forward) {
        // A latitude that fails says why before a missing longitude does:
        // it may have taken the words meant for both.
        if (!first.empty())
            read.first = ReadAngleColumn(first, Axis::Latitude, decimalComma);
        if (first.empty() || second.empty())
            throw FieldError("a line needs a latitude and a longitude");
        read.second = ReadAngleColumn(second, Axis::Longitude, decimalComma);
    } else {
        const std::array<std::string_view, 2> words = PlaneAxisWords(layout.axes);
        if (first.empty() || second.empty())
            throw FieldError("a line needs " + std::string(words[0]) + " and " +
                             std::string(words[1]));
        const PlanePoint xy = FormToXy(layout.axes,
                                       {ReadLengthColumn(first, words[0], decimalComma),
                                        ReadLengthColumn(second, words[1], decimalComma)});
        read.first = xy.first;
        read.second = xy.second;
        // The cone's pole, X = Y = 0, passes, and fails in the projection.
        if (!(read.first >= 0 && std::fabs(read.second) <= kLargestYPerX * read.first))
            throw FieldError(std::string(words[0]) + " " + QuoteField(first) + " and " +
                             std::string(words[1]) + " " + QuoteField(second) +
                             " are outside the projection (" + AxisFormHint(layout.axes) + ")");
    }
    if (!height.empty())
        read.height_m = ReadLengthColumn(height, "height", decimalComma);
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
