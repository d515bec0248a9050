// Text for a console that takes characters: handed on in whole UTF-8
// characters however the writes cut it, and never held for ever.
#include "WholeCharacters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CutCase
{
    const char *name;
    std::string bytes;
    std::size_t whole;
};

void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << c.name;
}

class WholeCharacters : public testing::TestWithParam<CutCase>
{
};

TEST_P(WholeCharacters, EndWhereACharacterEnds)
{
    EXPECT_EQ(batch::WholeCharactersLength(GetParam().bytes), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeCharacters,
                         testing::Values(CutCase {"Empty", "", 0}, CutCase {"Ascii", "out.csv", 7},
                                         CutCase {"TwoBytesWhole", "v\xC3\xBD", 3},
                                         CutCase {"TwoBytesCut", "v\xC3", 1},
                                         CutCase {"ThreeBytesWhole", "\xE2\x80\xA6", 3},
                                         CutCase {"ThreeBytesCutAfterOne", "a\xE2", 1},
                                         CutCase {"ThreeBytesCutAfterTwo", "a\xE2\x80", 1},
                                         CutCase {"FourBytesWhole", "\xF0\x9F\x98\x80", 4},
                                         CutCase {"FourBytesCutAfterThree", "ab\xF0\x9F\x98", 2},
                                         // Bytes that start no sequence are not UTF-8 and are
                                         // not held: the console shows them as they are.
                                         CutCase {"LoneContinuations", "a\x80\x80\x80\x80", 5},
                                         CutCase {"NoLeadByte", "a\xFF", 2},
                                         CutCase {"Windows1250", "\x9A\xED\xF8ka", 5}),
                         [](const testing::TestParamInfo<CutCase> &row) { return row.param.name; });

TEST(WholeCharacterBuffer, JoinsACharacterCutBetweenWrites)
{
    std::vector<std::string> written;
    {
        batch::WholeCharacterBuffer buffer([&](std::string_view utf8) {
            written.emplace_back(utf8);
            return true;
        });
        std::ostream out(&buffer);
        out << "v\xC3" << std::flush;
        out << "\xBDsledek.csv\xC4" << std::flush;
        out.put('\x8D');
        out << "\xE2\x80";
    }
    // The last character, cut short, goes on as it is at the end.
    EXPECT_EQ(written,
              (std::vector<std::string> {"v", "\xC3\xBDsledek.csv", "\xC4\x8D", "\xE2\x80"}));
}

TEST(WholeCharacterBuffer, FailsTheStreamWhenTheWriterFails)
{
    batch::WholeCharacterBuffer buffer([](std::string_view) { return false; });
    std::ostream out(&buffer);
    out << "text";
    EXPECT_TRUE(out.bad());
}

} // namespace
