// The Windows side of the system seam on real files: the codes the text
// file's calls give, the program's own path and the title rule's pieces.
#include "Exceptions.h"
#include "FloatingPoint.h"
#include "ProgramFile.h"
#include "TextFile.h"
#include "ThrownIoCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own, named after the process id so that test programs running
// side by side do not meet. Tests of one process reuse the name, so the file counts below hold
// only because TearDown empties it.
class Win32TextFile : public testing::Test
{
protected:
    void SetUp() override
    {
        directory = fs::temp_directory_path() /
                ("prepocet-win32-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    // Binary mode keeps CR LF as two bytes for the comparisons. A file that cannot be opened reads
    // as an empty string.
    std::string Saved(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path directory;
};

TEST_F(Win32TextFile, WritesTheBytesAsGiven)
{
    const fs::path path = directory / "out.txt";
    // 37 bytes against the 7 written below, so any tail of the old contents would show.
    std::ofstream(path, std::ios::binary) << "a longer previous content of the file";
    TextFile file;
    file.Assign(path.string());
    file.Rewrite();
    // The bytes above 0x7F must arrive unconverted; WriteLine adds the CR LF.
    file.WriteLine({"\x8A\xED\xF8ka"});
    file.Close();
    EXPECT_EQ(ThrownIoCode(), 0);
    EXPECT_EQ(Saved(path), "\x8A\xED\xF8ka\r\n");
}

TEST_F(Win32TextFile, SecondWriterGetsASharingViolationAndTheFileStays)
{
    const fs::path path = directory / "held.txt";
    std::ofstream(path, std::ios::binary) << "previous contents";
    TextFile holder;
    holder.Assign(path.string());
    holder.Rewrite();
    // Fatal, because the second writer proves nothing unless the first one holds the file.
    ASSERT_EQ(ThrownIoCode(), 0);
    holder.Write({"new"});

    TextFile second;
    second.Assign(path.string());
    // Nothing is thrown here: the failure stays pending until CheckIoResult raises it.
    second.Rewrite();
    try {
        CheckIoResult();
        FAIL() << "no failure";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.ErrorCode(), 32);
        // A code without a wording of its own shows as its number, unlike code 5, which reads
        // "File access denied".
        EXPECT_STREQ(error.what(), "I/O error 32");
    }
    // The holder writes beside it: the file keeps its contents until the
    // holder closes.
    EXPECT_EQ(Saved(path), "previous contents");
    // Only closing puts "new" in the place of the previous contents.
    holder.Close();
    EXPECT_EQ(ThrownIoCode(), 0);
    EXPECT_EQ(Saved(path), "new");
}

TEST_F(Win32TextFile, ReaderDoesNotStandInTheWay)
{
    const fs::path path = directory / "read.txt";
    std::ofstream(path, std::ios::binary) << "previous contents";
    // The handle shares reading and writing but not deletion, so Windows refuses to delete or
    // rename the file while it is open. The save has to succeed all the same.
    const HANDLE reader =
            CreateFileA(path.string().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    TextFile file;
    file.Assign(path.string());
    file.Rewrite();
    file.Write({"x"});
    file.Close();
    EXPECT_EQ(ThrownIoCode(), 0);
    // Closed before TearDown, which could not remove a file held this way.
    CloseHandle(reader);
    EXPECT_EQ(Saved(path), "x");
}

// The running system's calls with the n-th write failing as a full disk
// does (ERROR_DISK_FULL).
class FailingWrite : public SystemCalls
{
public:
    explicit FailingWrite(int failing) : failing_(failing) { }
    int Write(FileHandle handle, const char *bytes, std::size_t count) override
    {
        // Counts from 1 and fails that one write only; the writes before and after it reach the
        // system.
        if (++writes_ == failing_)
            return ERROR_DISK_FULL;
        return SystemCalls::Write(handle, bytes, count);
    }

private:
    int failing_;
    int writes_ = 0;
};

// Counts the direct entries, subfolders included, so a leftover beside the saved file raises the
// result.
std::size_t FilesIn(const fs::path &folder)
{
    return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Writes 200 bytes (a block while writing, the rest at Close); the code of
// the failure, or 0.
int SaveInto(const fs::path &path, SystemCalls &calls = RunningSystemCalls())
{
    // 150 + 48 characters and CR LF make the 200 bytes. Nothing is checked between the calls, so
    // an early failure has to stay pending through Close until ThrownIoCode reads it.
    TextFile file(calls);
    file.Assign(path.string());
    file.Rewrite();
    file.Write({std::string(150, 'n')});
    file.WriteLine({std::string(48, 'e')});
    file.Close();
    return ThrownIoCode();
}

TEST_F(Win32TextFile, FailedWriteKeepsTheReplacedFileAndLeavesNothingBeside)
{
    // 1 fails the block written on the way, 2 the rest written at Close.
    for (int failing : {1, 2}) {
        const fs::path path = directory / "kept.txt";
        std::ofstream(path, std::ios::binary) << std::string(5000, 'o');
        // A new object each round, as its count of writes starts at 0.
        FailingWrite calls(failing);
        EXPECT_EQ(SaveInto(path, calls), ERROR_DISK_FULL) << failing;
        EXPECT_EQ(Saved(path), std::string(5000, 'o')) << failing;
        EXPECT_EQ(FilesIn(directory), 1u) << failing;
    }
}

TEST_F(Win32TextFile, ReplacedFileKeepsItsAttributes)
{
    const fs::path path = directory / "archived.txt";
    std::ofstream(path, std::ios::binary) << std::string(5000, 'o');
    ASSERT_TRUE(SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(SaveInto(path), 0);
    EXPECT_EQ(Saved(path), std::string(150, 'n') + std::string(48, 'e') + "\r\n");
    // The mask leaves out other attributes the system may have set.
    EXPECT_EQ(GetFileAttributesA(path.string().c_str()) & FILE_ATTRIBUTE_ARCHIVE,
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(FilesIn(directory), 1u);
}

TEST_F(Win32TextFile, HiddenFileIsRefusedAndKept)
{
    // As creating it anew over a hidden file is refused.
    const fs::path path = directory / "hidden.txt";
    std::ofstream(path, std::ios::binary) << "previous contents";
    ASSERT_TRUE(SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(SaveInto(path), ERROR_ACCESS_DENIED);
    SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Saved(path), "previous contents");
}

TEST_F(Win32TextFile, DeviceIsWrittenInPlace)
{
    // The null device accepts every write, and there is no file to replace.
    EXPECT_EQ(SaveInto("NUL"), 0);
    EXPECT_EQ(FilesIn(directory), 0u);
}

struct RefusedPathCase
{
    const char *name;
    const char *relativePath; // below the test's directory
    int code;
    const char *message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const RefusedPathCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedPath : public Win32TextFile, public testing::WithParamInterface<RefusedPathCase>
{
};

TEST_P(RefusedPath, GivesTheSystemsCodeAndCreatesNothing)
{
    // Made for both rows, though only "Folder" aims at it: a directory cannot be opened as a text
    // file.
    fs::create_directories(directory / "folder");
    const RefusedPathCase &c = GetParam();
    TextFile file;
    file.Assign((directory / c.relativePath).string());
    file.Rewrite();
    try {
        CheckIoResult();
        FAIL() << "no failure";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.ErrorCode(), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
    // The missing parent folder must not be created on the way to the failure.
    EXPECT_FALSE(fs::exists(directory / "missing"));
}

INSTANTIATE_TEST_SUITE_P(
        Codes, RefusedPath,
        testing::Values(RefusedPathCase {"MissingFolder", "missing\\out.txt", 3,
                                         "Invalid filename"},
                        RefusedPathCase {"Folder", "folder", 5, "File access denied"}),
        [](const testing::TestParamInfo<RefusedPathCase> &row) { return row.param.name; });

TEST(Win32ProgramPath, NamesThisProgramFile)
{
    const std::string path = ProgramPath();
    const std::string file = "\\platform_tests.exe";
    // Fatal, as it guards the index and the subtraction below: the path must be longer than a
    // drive, a colon and the 19 characters of the name.
    ASSERT_GT(path.size(), file.size() + 2) << path;
    EXPECT_EQ(path[1], ':') << path;
    EXPECT_EQ(path.substr(path.size() - file.size()), file) << path;
}

struct FileNameCase
{
    const char32_t *path;
    // Index of the name's first character. In C:\APPS\EXAMPLE.EXE the last backslash is at 7, so
    // 8; a path ending in a backslash gives its length, an empty name.
    std::size_t start;
};

// Only the backslash separates here: the path with forward slashes counts as one name and starts
// at 0.
TEST(Win32FileNameStart, FollowsTheLastBackslash)
{
    for (const FileNameCase &c :
         {FileNameCase {U"C:\\APPS\\EXAMPLE.EXE", 8}, FileNameCase {U"Prepocet.exe", 0},
          FileNameCase {U"D:\\Data\\", 8}, FileNameCase {U"/usr/bin/tool", 0}})
        EXPECT_EQ(FileNameStart(c.path), c.start) << c.start;
}

struct LowerCaseCase
{
    char32_t character;
    char32_t lower;
};

TEST(Win32TitleLowerCase, AnsiRules)
{
    // Letters of every ANSI code page, and what no rule changes.
    for (const LowerCaseCase &c :
         {LowerCaseCase {U'A', U'a'}, LowerCaseCase {U'Z', U'z'}, LowerCaseCase {U'z', U'z'},
          LowerCaseCase {U'1', U'1'}, LowerCaseCase {U'.', U'.'}, LowerCaseCase {U'_', U'_'}})
        EXPECT_EQ(TitleLowerCase(c.character), c.lower) << static_cast<unsigned>(c.character);
}

// Whether 1 + 2^-63 differs from 1, which needs the 64-bit significand.
DWORD WINAPI SeesTheLastExtendedBit(void *afterSetting)
{
    if (*static_cast<bool *>(afterSetting))
        UseExtendedPrecision();
    // volatile keeps the compiler from working out the sum itself, so the addition runs with the
    // thread's own precision setting. With 53 bits the next value above 1 is 1 + 2^-52 and the sum
    // rounds back to 1; with 64 bits 1 + 2^-63 is representable.
    volatile Extended tiny = 0x1p-63L;
    volatile Extended sum = 1.0L + tiny;
    return sum != 1.0L ? 1 : 0;
}

TEST(Win32Threads, ComputeInExtendedPrecisionOnceSet)
{
    // A thread that CreateThread starts has a 53-bit significand at first.
    for (bool afterSetting : {false, true}) {
        // The thread gets the address of the loop variable, which stays valid because the wait
        // below ends before the next round.
        const HANDLE thread =
                CreateThread(nullptr, 0, SeesTheLastExtendedBit, &afterSetting, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        WaitForSingleObject(thread, INFINITE);
        // Neither of the thread's answers, so a failed query cannot pass for one.
        DWORD sees = 2;
        GetExitCodeThread(thread, &sees);
        CloseHandle(thread);
        EXPECT_EQ(sees, afterSetting ? 1u : 0u) << afterSetting;
    }
}

} // namespace
