// The POSIX side of the system seam: the mapping of errno values to the I/O
// codes of the message table, the program's own path and the pieces of the
// title rule that are the system's.
#include "Exceptions.h"
#include "IoCodeFromErrno.h"
#include "ProgramFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

struct ErrnoCase
{
    int error;
    int code;
    const char *message;
};

TEST(IoCodeFromErrno, MapsSystemFailuresToTheMessageTable)
{
    // ENXIO shows the fallback for an errno without a code of its own: 1000 is added, which gives
    // 1006 where ENXIO is 6.
    for (const ErrnoCase &c :
         {ErrnoCase {EACCES, 5, "File access denied"}, ErrnoCase {EPERM, 5, "File access denied"},
          ErrnoCase {EROFS, 5, "File access denied"}, ErrnoCase {EISDIR, 5, "File access denied"},
          ErrnoCase {ENOENT, 3, "Invalid filename"}, ErrnoCase {ENOTDIR, 3, "Invalid filename"},
          ErrnoCase {ENAMETOOLONG, 3, "Invalid filename"},
          ErrnoCase {EMFILE, 4, "Too many open files"}, ErrnoCase {ENOSPC, 112, "I/O error 112"},
          ErrnoCase {EWOULDBLOCK, 32, "I/O error 32"}, ErrnoCase {EIO, 1117, "I/O error 1117"},
          ErrnoCase {EPIPE, 232, "I/O error 232"},
          ErrnoCase {ENXIO, 1000 + ENXIO, "I/O error 1006"}}) {
        EXPECT_EQ(IoCodeFromErrno(c.error), c.code) << c.error;
        EXPECT_EQ(IoErrorMessage(c.code), c.message) << c.error;
    }
    // These codes come from none of the errno values above, so their messages are checked
    // directly. ENOSPC gives 112, not the 101 of "Disk full".
    EXPECT_EQ(IoErrorMessage(2), "File not found");
    EXPECT_EQ(IoErrorMessage(100), "Read beyond end of file");
    EXPECT_EQ(IoErrorMessage(101), "Disk full");
    EXPECT_EQ(IoErrorMessage(106), "Invalid numeric input");
}

TEST(ProgramPath, NamesThisProgramFile)
{
    const std::filesystem::path path = ProgramPath();
    EXPECT_TRUE(path.is_absolute()) << path;
    // This is the name of the test executable, so renaming that breaks the test.
    EXPECT_EQ(path.filename(), "platform_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

struct FileNameCase
{
    const char32_t *path;
    std::size_t start;
};

TEST(FileNameStart, FollowsTheLastSlash)
{
    // The start is the index after the last slash: 9 when that slash is at 8, and 0 without one. A
    // path ending in a slash gives its length, an empty name. Backslashes do not separate here.
    for (const FileNameCase &c :
         {FileNameCase {U"/usr/bin/Prepocet", 9}, FileNameCase {U"Prepocet", 0},
          FileNameCase {U"/a/b/", 5}, FileNameCase {U"C:\\bin\\TOOL.EXE", 0}})
        EXPECT_EQ(FileNameStart(c.path), c.start) << c.start;
}

struct LowerCaseCase
{
    char32_t character;
    char32_t lower;
};

TEST(TitleLowerCase, UnicodeRulesInAnyLocale)
{
    // The test sets no locale, so the Czech letters must be mapped without one. Lower-case
    // letters, digits and the dot come back unchanged.
    for (const LowerCaseCase &c :
         {LowerCaseCase {U'A', U'a'}, LowerCaseCase {U'z', U'z'}, LowerCaseCase {U'Ř', U'ř'},
          LowerCaseCase {U'Č', U'č'}, LowerCaseCase {U'1', U'1'}, LowerCaseCase {U'.', U'.'}})
        EXPECT_EQ(TitleLowerCase(c.character), c.lower) << static_cast<unsigned>(c.character);
}

} // namespace
