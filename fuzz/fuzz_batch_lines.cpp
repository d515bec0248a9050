// Any bytes as an input file of prepocet-batch, in either direction: the
// format is worked out and every line converted without a crash, a hang or
// undefined behaviour, and every input line gives exactly one output line.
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
    // The first byte chooses the direction, the rest is the file.
    const auto direction = data[0] % 2 ? batch::Direction::Inverse : batch::Direction::Forward;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    const batch::InputStart start = batch::DetectInputStart(text, {direction});
    const batch::LineConverter converter(start.format);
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
