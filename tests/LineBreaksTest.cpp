// Line breaks of every system: LF, CR LF and CR alone each end one line,
// and a CR at the end of what has been read waits for the next byte.
#include "LineBreaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text and the two parts FirstLine must split off its front: the line without its break, and the
// break itself, which is empty when the text has none.
struct FirstLineCase
{
    const char *name;
    std::string text;
    std::string line, lineBreak;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const FirstLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class FirstLine : public testing::TestWithParam<FirstLineCase>
{
};

TEST_P(FirstLine, EndsAtTheFirstBreakOfAnyKind)
{
    const FirstLineCase &c = GetParam();
    const batch::SplitLine split = batch::FirstLine(c.text);
    EXPECT_EQ(split.line, c.line);
    EXPECT_EQ(split.lineBreak, c.lineBreak);
}

// A CR is joined only with an LF directly behind it. In "\r\r\n" the first CR is followed by
// another CR, so it ends an empty line alone, and the CR LF is left for the next line.
INSTANTIATE_TEST_SUITE_P(
        Texts, FirstLine,
        testing::Values(FirstLineCase {"LineFeed", "ab\ncd\n", "ab", "\n"},
                        FirstLineCase {"CrLf", "ab\r\ncd\r\n", "ab", "\r\n"},
                        FirstLineCase {"CrAlone", "ab\rcd\r", "ab", "\r"},
                        FirstLineCase {"CrBeforeAnLfFurtherOn", "ab\rcd\n", "ab", "\r"},
                        FirstLineCase {"CrCrLf", "\r\r\n", "", "\r"},
                        FirstLineCase {"NoBreak", "ab", "ab", ""}),
        [](const testing::TestParamInfo<FirstLineCase> &row) { return row.param.name; });

struct LastLineCase
{
    const char *name;
    std::string text;
    // True when no more bytes will follow the text, so that a final CR can no longer turn out to
    // be half of a CR LF.
    bool atEnd;
    // The offset just past the last complete break, or 0 when there is none.
    std::size_t end;
};

void PrintTo(const LastLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndOfLastLine : public testing::TestWithParam<LastLineCase>
{
};

TEST_P(EndOfLastLine, IsAfterTheLastCompleteBreak)
{
    const LastLineCase &c = GetParam();
    EXPECT_EQ(batch::EndOfLastLine(c.text, c.atEnd), c.end);
}

// In "a\r\r" the second CR proves the first one complete, giving 2, but is itself still open. In
// "a\nb\r" the answer is 2 while more may come and 4 at the end of the input.
INSTANTIATE_TEST_SUITE_P(Texts, EndOfLastLine,
                         testing::Values(LastLineCase {"LineFeed", "a\nb", false, 2},
                                         LastLineCase {"CrAlone", "a\rb", false, 2},
                                         LastLineCase {"CrLf", "a\r\nb", false, 3},
                                         // An LF may follow: the break is not complete yet.
                                         LastLineCase {"CrLastBeforeMore", "a\nb\r", false, 2},
                                         LastLineCase {"CrLastAtTheEnd", "a\nb\r", true, 4},
                                         LastLineCase {"CrAfterCr", "a\r\r", false, 2},
                                         LastLineCase {"OnlyCrBeforeMore", "\r", false, 0},
                                         LastLineCase {"None", "abc", true, 0}),
                         [](const testing::TestParamInfo<LastLineCase> &row) {
                             return row.param.name;
                         });

} // namespace
