/*
 * Builds the summary's texts on how an input was read from its format. ReadingText walks the
 * columns once in file order, writes those that hold a coordinate with their role, and hands the
 * rest to ColumnList to be shortened. Column indexes count from 0 throughout and are raised by one
 * only as they are written.
 */
#include "ReadingSummary.h"

#include "FieldError.h"
#include "Messages.h"
#include "PlaneAxes.h"

#include <array>
#include <string_view>
#include <vector>

namespace batch {

namespace {

// A run of this many consecutive columns or more is written "4-9".
constexpr std::size_t kShortestRange = 3;

// The roles of the point's two columns: latitude and longitude, or the
// plane coordinates as the form names them.
std::array<std::string_view, 2> PointRoles(const InputFormat &format)
{
    if (format.direction == Direction::Forward)
        return {Translate("latitude"), Translate("longitude")};
    return PlaneAxisWords(format.axes);
}

const char *HeightRole(const InputFormat &format)
{
    // Tested before the direction, so Bpv heights get the same words both ways.
    if (format.heightKind == HeightKind::Bpv)
        return Translate("Bpv height");
    return format.direction == Direction::Forward ? Translate("ellipsoidal height")
                                                  : Translate("Bessel ellipsoidal height");
}

// "4, 5" or "4-9".
std::string ColumnList(const std::vector<std::size_t> &columns)
{
    std::string text;
    for (std::size_t i = 0; i < columns.size();) {
        std::size_t end = i + 1;
        // Relies on ascending indexes, which ReadingText's loop collects; end stops one past the
        // last consecutive one.
        while (end < columns.size() && columns[end] == columns[end - 1] + 1)
            ++end;
        const std::size_t run = end - i;
        if (!text.empty())
            text += ", ";
        if (run >= kShortestRange) {
            // Indexes 3, 4, 6, 7, 8 come out as "4, 5, 7-9", since the run of two is below
            // kShortestRange.
            text += std::to_string(columns[i] + 1) + '-' + std::to_string(columns[end - 1] + 1);
            i = end;
        } else {
            text += std::to_string(columns[i] + 1);
            // Moves on by one, not to end: what is left of a short run is shorter still, so it is
            // written singly too.
            ++i;
        }
    }
    return text;
}

} // namespace

std::string ReadingText(const InputFormat &format, std::string_view header)
{
    const std::vector<std::string_view> names = header.empty()
            ? std::vector<std::string_view> {}
            : SplitColumns(header, format.delimiter);
    const CoordinateColumns &columns = format.columns;
    const std::array<std::string_view, 2> point = PointRoles(format);
    std::string used;
    std::vector<std::size_t> passed;
    for (std::size_t column = 0; column < format.columnCount; ++column) {
        // An empty role marks a column that is only passed through. The optional height index is
        // checked before it is read.
        const std::string_view role = column == columns.first ? point[0]
                : column == columns.second                    ? point[1]
                : columns.height && column == *columns.height ? HeightRole(format)
                                                              : std::string_view();
        if (role.empty()) {
            passed.push_back(column);
            continue;
        }
        if (!used.empty())
            used += ", ";
        used += std::to_string(column + 1) + ' ';
        // A header may name fewer columns than the format counts; those beyond it get a number and
        // role only.
        if (column < names.size())
            used += QuoteField(names[column]) + ' ';
        used += role;
    }
    // The plural follows the number of columns, not of list entries: "4-9" counts as 6.
    if (!passed.empty())
        used += "; " +
                FormatText(TranslatePlural("%s passed through", "%s passed through", passed.size()),
                           {ColumnList(passed)});
    // TRANSLATORS: how the columns of an input were read, in the summary:
    // "read: 1 'lat' latitude, 2 'lon' longitude, 3 'h' ellipsoidal height; 4 passed through".
    return FormatText(Translate("read: %s"), {used});
}

std::string HeightlessText(const InputFormat &format, const ConversionMethod &method)
{
    if (format.columns.height)
        return {};
    return FormatText(Translate("no height: the results are those of a height of 0, which moves "
                                "a point by up to %s mm per 1000 m of its height, and the height "
                                "results are empty"),
                      {std::to_string(method.HeightlessShift_mm())});
}

} // namespace batch
