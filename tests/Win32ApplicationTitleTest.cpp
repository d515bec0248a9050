// The application title from a Windows program file's path, where "\"
// ends the directories and letters are lower-cased by the ANSI code page.
#include "ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase
{
    const char *name;
    std::string path;
    const char *title;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class Win32ApplicationTitle : public testing::TestWithParam<TitleCase>
{
};

TEST_P(Win32ApplicationTitle, FollowsTheRule)
{
    EXPECT_EQ(ApplicationTitleFromPath(GetParam().path), GetParam().title);
}

// The accented letters are in both Central and Western European code pages.
INSTANTIATE_TEST_SUITE_P(
        Paths, Win32ApplicationTitle,
        testing::Values(
                TitleCase {"Program", "C:\\Program Files\\Prepocet\\Prepocet.exe", "Prepocet"},
                TitleCase {"UpperCaseWithExtension", "C:\\APPS\\EXAMPLE.EXE", "Example"},
                TitleCase {"CutAtTheFirstFullStop", "D:\\Data\\My.Tool.exe", "My"},
                TitleCase {"FirstCharacterKept", "C:\\bin\\prepocet.exe", "prepocet"},
                TitleCase {"AccentedLetters", "C:\\bin\\ÁÉÍÓ.EXE", "Áéíó"},
                TitleCase {"NoDirectory", "TOOL.EXE", "Tool"},
                TitleCase {"DotInDirectoryIgnored", "C:\\a.b\\RUN.EXE", "Run"},
                TitleCase {"SlashIsNoSeparator", "C:\\x/Y\\Z/TOOL.EXE", "Z/tool"},
                TitleCase {"LongPathIsCut", "C:\\" + std::string(248, 'd') + "\\ABCDEFGH", "Abc"}),
        [](const testing::TestParamInfo<TitleCase> &row) { return row.param.name; });

} // namespace
