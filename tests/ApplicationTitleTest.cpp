// The application title from the program file's path.
#include "ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase
{
    const char *name;
    // An owning string, because the long row is put together at run time: a slash, 250 letters and
    // a slash take 252 characters, so a limit of 255 leaves "ABC" of the name, hence "Abc".
    std::string path;
    const char *title;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class ApplicationTitle : public testing::TestWithParam<TitleCase>
{
};

// The name after the last slash is cut at its first full stop; its first character stays and the
// others turn lower case. "EXAMPLE.EXE" gives "Example", and ".hidden" has nothing before its full
// stop.
TEST_P(ApplicationTitle, FollowsTheRule)
{
    EXPECT_EQ(ApplicationTitleFromPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
        Paths, ApplicationTitle,
        testing::Values(TitleCase {"Program", "/usr/bin/Prepocet", "Prepocet"},
                        TitleCase {"UpperCaseWithExtension", "/opt/apps/EXAMPLE.EXE", "Example"},
                        TitleCase {"CutAtTheFirstFullStop", "/data/My.Tool.exe", "My"},
                        TitleCase {"FirstCharacterKept", "/bin/prepocet", "prepocet"},
                        TitleCase {"CzechLetters", "/bin/PŘEPOČET", "Přepočet"},
                        TitleCase {"NoDirectory", "TOOL", "Tool"},
                        TitleCase {"DotInDirectoryIgnored", "/home/a.b/RUN", "Run"},
                        TitleCase {"HiddenFileGivesEmptyTitle", "/bin/.hidden", ""},
                        TitleCase {"LongPathIsCut", "/" + std::string(250, 'd') + "/ABCDEFGH",
                                   "Abc"}),
        [](const testing::TestParamInfo<TitleCase> &row) { return row.param.name; });

} // namespace
