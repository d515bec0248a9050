// The progress line: silent in the first second and off a terminal, drawn
// at most ten times a second, erased at the end. Time is given, not
// measured.
#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using batch::ProgressBar;
using std::chrono::milliseconds;

const ProgressBar::Clock::time_point kStart {};

TEST(ProgressBar, WaitsASecondThenDrawsABar)
{
    std::ostringstream terminal;
    ProgressBar bar(terminal, true, 1000, kStart);
    bar.Update(100, 10, kStart + milliseconds(999));
    EXPECT_EQ(terminal.str(), "");
    bar.Update(500, 50, kStart + milliseconds(1000));
    EXPECT_EQ(terminal.str(), "\r\x1b[K[###############...............] 50% 50 lines");
}

TEST(ProgressBar, RedrawsAtMostTenTimesASecond)
{
    std::ostringstream terminal;
    ProgressBar bar(terminal, true, std::nullopt, kStart);
    bar.Update(1, 1, kStart + milliseconds(1000));
    bar.Update(2, 2, kStart + milliseconds(1099));
    EXPECT_EQ(terminal.str(), "\r\x1b[K1 lines");
    bar.Update(3, 3, kStart + milliseconds(1100));
    EXPECT_EQ(terminal.str(), "\r\x1b[K1 lines\r\x1b[K3 lines");
}

TEST(ProgressBar, ErasesItselfAtTheEnd)
{
    std::ostringstream terminal;
    ProgressBar bar(terminal, true, 10, kStart);
    bar.Update(10, 3, kStart + milliseconds(2000));
    bar.Finish();
    EXPECT_EQ(terminal.str(), "\r\x1b[K[##############################] 100% 3 lines\r\x1b[K");
}

TEST(ProgressBar, StaysOffWhenNotATerminalOrShort)
{
    std::ostringstream notTerminal;
    ProgressBar off(notTerminal, false, 10, kStart);
    off.Update(5, 5, kStart + milliseconds(5000));
    off.Finish();
    EXPECT_EQ(notTerminal.str(), "");

    std::ostringstream terminal;
    ProgressBar quick(terminal, true, 10, kStart);
    quick.Update(10, 5, kStart + milliseconds(300));
    quick.Finish();
    EXPECT_EQ(terminal.str(), "");
}

// Where the bar goes: standard error on a terminal, unless the data go to
// a terminal as well (standard output, or -o naming a terminal).
struct PlaceCase
{
    const char *name;
    bool errIsTerminal;
    bool outputIsTerminal;
    bool draws;
};

class ProgressPlace : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(ProgressPlace, KeepsTheBarOutOfTheData)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(batch::DrawsProgress(c.errIsTerminal, c.outputIsTerminal), c.draws);
}

INSTANTIATE_TEST_SUITE_P(
        Streams, ProgressPlace,
        testing::Values(PlaceCase {"OutputToAFile", true, false, true},
                        PlaceCase {"OutputOnTheTerminal", true, true, false},
                        PlaceCase {"ErrorsRedirected", false, false, false},
                        PlaceCase {"ErrorsRedirectedOutputOnTheTerminal", false, true, false}),
        [](const testing::TestParamInfo<PlaceCase> &row) { return row.param.name; });

} // namespace
