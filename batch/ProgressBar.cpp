/*
 * Draws one line that each Update erases and writes anew, with a bar and percentage when the
 * input's size is known and a line count always. The caller passes in the time, and drawn_ links
 * the two methods: Finish erases only what Update has drawn.
 */
#include "ProgressBar.h"

#include "Messages.h"

#include <algorithm>
#include <string>

namespace batch {

namespace {

constexpr auto kQuietPeriod = std::chrono::seconds(1);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

// Back to the start of the line and erase it.
constexpr const char *kEraseLine = "\r\x1b[K";

} // namespace

bool DrawsProgress(bool errIsTerminal, bool outputIsTerminal)
{
    return errIsTerminal && !outputIsTerminal;
}

ProgressBar::ProgressBar(std::ostream &terminal, bool enabled,
                         std::optional<std::uint64_t> totalBytes, Clock::time_point start)
    : terminal_(terminal), enabled_(enabled), totalBytes_(totalBytes), start_(start)
{
}

void ProgressBar::Update(std::uint64_t bytesRead, std::uint64_t linesDone, Clock::time_point now)
{
    // lastDrawn_ holds no draw time until drawn_ is set, so the interval is tested only after
    // that.
    if (!enabled_ || now - start_ < kQuietPeriod || (drawn_ && now - lastDrawn_ < kRedrawInterval))
        return;
    std::string line = kEraseLine;
    // An empty input gets no bar, which also avoids dividing by zero.
    if (totalBytes_ && *totalBytes_ > 0) {
        const std::uint64_t percent = std::min<std::uint64_t>(100, bytesRead * 100 / *totalBytes_);
        // Rounds down: 45 percent gives 45 * 30 / 100 = 13 marks and 17 dots.
        const int filled = static_cast<int>(percent * kBarWidth / 100);
        line += '[';
        line.append(static_cast<std::size_t>(filled), '#');
        line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
        line += "] " + std::to_string(percent) + "% ";
    }
    // The English text has "lines" for one line too, as it always had.
    line += FormatText(TranslatePlural("%s lines", "%s lines", linesDone),
                       {std::to_string(linesDone)});
    terminal_ << line << std::flush;
    drawn_ = true;
    lastDrawn_ = now;
}

void ProgressBar::Finish()
{
    if (drawn_)
        terminal_ << kEraseLine << std::flush;
    // A second Finish then writes nothing.
    drawn_ = false;
}

} // namespace batch
