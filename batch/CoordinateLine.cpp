#include "CoordinateLine.h"

#include "AngleText.h"
#include "DecimalNumber.h"
#include "FieldError.h"
#include "KrovakConstants.h"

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

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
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
        std::array<std::size_t, kMostWordsInAnAngle> ends {};
        std::size_t words = 0;
        for (; words < kMostWordsInAnAngle && !AtEnd(); ++words) {
            NextWords(1);
            ends[words] = LastWordEnd();
        }
        for (std::size_t count = words; count >= 2; --count) {
            const std::string_view span = line_.substr(start, ends[count - 1] - start);
            if (MayHaveAngleMarks(span) &&
                ReadAngle(span, axis, decimalComma).problem == AngleProblem::None) {
                Rewind(start);
                return NextWords(count);
            }
        }
        Rewind(start);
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

} // namespace

Coordinates ReadCoordinates(std::string_view line, Delimiter delimiter, Direction direction,
                            std::size_t *fieldCount)
{
    const bool decimalComma = delimiter != Delimiter::Comma;
    Columns columns(line, delimiter);
    Coordinates read;

    if (direction == Direction::Forward) {
        const std::string_view lat = columns.NextAngle(Axis::Latitude, decimalComma);
        const std::string_view lon = columns.NextAngle(Axis::Longitude, decimalComma);
        if (lat.empty() || lon.empty())
            throw FieldError("a line needs a latitude and a longitude");
        read.first = ReadAngleColumn(lat, Axis::Latitude, decimalComma);
        read.second = ReadAngleColumn(lon, Axis::Longitude, decimalComma);
    } else {
        const std::string_view x = columns.Next();
        const std::string_view y = columns.Next();
        if (x.empty() || y.empty())
            throw FieldError("a line needs X and Y");
        read.first = ReadLengthColumn(x, "X", decimalComma);
        read.second = ReadLengthColumn(y, "Y", decimalComma);
        // The cone's pole, X = Y = 0, passes, and fails in the projection.
        if (!(read.first >= 0 && std::fabs(read.second) <= kLargestYPerX * read.first))
            throw FieldError("X " + QuoteField(x) + " and Y " + QuoteField(y) +
                             " are outside the projection (X is a positive southing)");
    }

    const bool hasHeightColumn = !columns.AtEnd();
    const std::string_view height = columns.Next();
    if (!height.empty())
        read.height_m = ReadLengthColumn(height, "height", decimalComma);
    if (fieldCount)
        *fieldCount = 2 + hasHeightColumn + columns.CountRest();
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
