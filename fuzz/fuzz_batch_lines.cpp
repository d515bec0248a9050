// Any bytes as an input file of prepocet-batch, in either direction and
// with any of its options: the format is worked out and every line
// converted without a crash, a hang or undefined behaviour, and every input
// line gives exactly one output line.
#include "InputStart.h"
#include "LineBreaks.h"
#include "LineConverter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the direction and the options, the rest is the
    // file.
    const std::uint8_t choice = data[0];
    const auto direction = choice & 1 ? batch::Direction::Inverse : batch::Direction::Forward;
    constexpr batch::AxisForm kForms[] = {batch::AxisForm::Epsg5513, batch::AxisForm::Epsg5514,
                                          batch::AxisForm::CzechList, batch::AxisForm::Epsg5513};
    batch::FormatRequest request {direction, kForms[(choice >> 1) & 3]};
    if (choice & 0x40)
        request.columns = batch::CoordinateColumns {2, 1, 3};
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    batch::InputStart start;
    try {
        start = batch::DetectInputStart(text, request);
    } catch (const batch::LayoutError &) {
        return 0; // an input whose layout cannot be read stops the run
    }
    batch::ResultStyle style;
    style.dms = (choice & 0x08) != 0;
    style.anyPoint = (choice & 0x20) != 0;
    if ((choice & 0x10) && start.format.delimiter != batch::Delimiter::Comma)
        style.decimalSeparator = ',';
    const batch::LineConverter converter(start.format, style);
    std::string out;
    batch::LineCounts counts;
    converter.ConvertLines(text, out, counts);

    const auto lines = [](std::string_view lines) {
        std::int64_t count = 0;
        while (!lines.empty()) {
            const batch::SplitLine split = batch::FirstLine(lines);
            lines.remove_prefix(split.line.size() + split.lineBreak.size());
            ++count;
        }
        return count;
    };
    if (lines(out) != lines(text) ||
        counts.converted + counts.failed + counts.blank != static_cast<std::uint64_t>(lines(text)))
        __builtin_trap();
    return 0;
}
