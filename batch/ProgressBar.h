// A progress line on standard error for runs long enough to wonder about:
// it appears only when standard error is a terminal and a second has
// passed, is redrawn at most ten times a second, and is erased at the end,
// so short runs and redirected output never see it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>

namespace batch {

// Whether the progress line is drawn: only where standard error is a
// terminal, and never when the converted lines go to a terminal too, where
// it would be drawn among them.
bool DrawsProgress(bool errIsTerminal, bool outputIsTerminal);

class ProgressBar
{
public:
    using Clock = std::chrono::steady_clock;

    // totalBytes is the input's size when known, for a percentage and a bar.
    ProgressBar(std::ostream &terminal, bool enabled, std::optional<std::uint64_t> totalBytes,
                Clock::time_point start);

    void Update(std::uint64_t bytesRead, std::uint64_t linesDone, Clock::time_point now);

    // Erases the line if it was drawn.
    void Finish();

private:
    std::ostream &terminal_;
    bool enabled_;
    std::optional<std::uint64_t> totalBytes_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
};

} // namespace batch
