#include "InputStart.h"

#include "AngleText.h"
#include "DecimalNumber.h"
#include "FieldError.h"

#include <algorithm>
#include <array>
#include <optional>

namespace batch {

namespace {

constexpr std::array<Delimiter, 4> kTrialOrder = {Delimiter::Tab, Delimiter::Semicolon,
                                                  Delimiter::Blanks, Delimiter::Comma};
constexpr std::array<Delimiter, 4> kFallbackOrder = {Delimiter::Tab, Delimiter::Semicolon,
                                                     Delimiter::Comma, Delimiter::Blanks};

// Whole lines of a text, without their line breaks.
class Lines
{
public:
    explicit Lines(std::string_view text) : text_(text) { }

    std::optional<std::string_view> Next()
    {
        if (position_ >= text_.size())
            return std::nullopt;
        std::size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos)
            end = text_.size();
        std::string_view line = text_.substr(position_, end - position_);
        start_ = position_;
        position_ = std::min(end + 1, text_.size());
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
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

// The format under which a data line reads, if there is one.
std::optional<InputFormat> FormatOfDataLine(std::string_view line, Direction direction)
{
    for (const Delimiter delimiter : kTrialOrder) {
        if (!Holds(line, delimiter))
            continue;
        try {
            std::size_t columns = 0;
            ReadCoordinates(line, delimiter, direction, &columns);
            return InputFormat {direction, delimiter, columns};
        } catch (const FieldError &) {
        }
    }
    return std::nullopt;
}

Delimiter LikelyDelimiter(std::string_view line)
{
    for (const Delimiter delimiter : kFallbackOrder) {
        if (Holds(line, delimiter))
            return delimiter;
    }
    return Delimiter::Blanks;
}

// Whether a column is written as a coordinate, in range or not.
bool ReadsAsCoordinate(std::string_view column, Axis axis, Direction direction)
{
    if (direction == Direction::Inverse)
        return ReadNumberField(column, true).has_value();
    return ReadAngle(column, axis, true).problem != AngleProblem::NotAnAngle;
}

bool IsHeader(std::string_view line, Delimiter delimiter, Direction direction)
{
    const std::vector<std::string_view> columns = SplitColumns(line, delimiter);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, columns.size()); ++i) {
        if (ReadsAsCoordinate(columns[i], i == 0 ? Axis::Latitude : Axis::Longitude, direction))
            return false;
    }
    return true;
}

} // namespace

InputStart DetectInputStart(std::string_view text, Direction direction)
{
    Lines lines(text);
    const std::optional<std::string_view> first = lines.NextNonBlank();
    if (!first)
        return {InputFormat {direction}, {}, 0, 0};
    if (const std::optional<InputFormat> format = FormatOfDataLine(*first, direction))
        return {*format, {}, 0, 0};

    const Delimiter firstDelimiter = LikelyDelimiter(*first);
    if (!IsHeader(*first, firstDelimiter, direction)) {
        return {InputFormat {direction, firstDelimiter,
                             SplitColumns(*first, firstDelimiter).size()},
                {},
                0,
                0};
    }

    const std::size_t headerStart = lines.LastStart();
    const std::size_t headerEnd = lines.NextStart();
    const std::optional<std::string_view> data = lines.NextNonBlank();
    const std::optional<InputFormat> format =
            data ? FormatOfDataLine(*data, direction) : std::nullopt;
    const Delimiter delimiter = format ? format->delimiter : LikelyDelimiter(data ? *data : *first);
    return {InputFormat {direction, delimiter, SplitColumns(*first, delimiter).size()}, *first,
            headerStart, headerEnd};
}

} // namespace batch
