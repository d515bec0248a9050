// What the POSIX calls under the text file make of real files: another
// writer that holds the file, a pipe without a reader or whose reader goes
// away, and an existing file replaced only by a complete new one.
#include "PipeReaderLeaves.h"
#include "ReadOnly.h"
#include "TextFile.h"
#include "ThrownIoCode.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class TextFileOnDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        directory = std::filesystem::temp_directory_path() /
                ("prepocet-textfile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
};

TEST_F(TextFileOnDisk, AnotherWriterKeepsTheFileUnchanged)
{
    const std::filesystem::path path = directory / "held.txt";
    std::ofstream(path) << "previous contents";
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    TextFile file;
    file.Assign(path.string());
    file.Rewrite();
    EXPECT_EQ(ThrownIoCode(), 32);
    EXPECT_EQ(std::filesystem::file_size(path), 17u);
    ::close(holder);

    // A reader does not stand in the way.
    std::ifstream reader(path);
    file.Rewrite();
    EXPECT_EQ(ThrownIoCode(), 0);
    file.Close();
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(TextFileOnDisk, PipeWithoutReaderFailsAtOnce)
{
    const std::filesystem::path path = directory / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    TextFile file;
    file.Assign(path.string());
    file.Rewrite();
    EXPECT_EQ(ThrownIoCode(), 1000 + ENXIO);
}

// The I/O codes of a full disk and of a pipe whose reader has gone
// (IoCodeFromErrno.h).
constexpr int kDiskFullCode = 112;
constexpr int kPipeClosingCode = 232;

// The running system's calls with the n-th write failing as a full disk
// does.
class FailingWrite : public SystemCalls
{
public:
    explicit FailingWrite(int failing) : failing_(failing) { }
    int Write(FileHandle handle, const char *bytes, std::size_t count) override
    {
        if (++writes_ == failing_)
            return kDiskFullCode;
        return SystemCalls::Write(handle, bytes, count);
    }

private:
    int failing_;
    int writes_ = 0;
};

std::string ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> NamesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Writes 200 bytes (a block while writing, the rest at Close) into path;
// the code of the failure, or 0.
int Save(const std::filesystem::path &path, SystemCalls &calls = RunningSystemCalls())
{
    TextFile file(calls);
    file.Assign(path.string());
    file.Rewrite();
    file.Write({std::string(150, 'n')});
    file.WriteLine({std::string(48, 'e')});
    file.Close();
    return ThrownIoCode();
}
const std::string kSaved = std::string(150, 'n') + std::string(48, 'e') + "\r\n";

TEST_F(TextFileOnDisk, FailedWriteKeepsTheReplacedFileAndLeavesNothingBeside)
{
    // The disk fills up at the block written while the text is written, or
    // at the rest sent at Close.
    for (int failing : {1, 2}) {
        const std::filesystem::path path = directory / "kept.txt";
        std::ofstream(path, std::ios::binary) << std::string(5000, 'o');
        FailingWrite calls(failing);
        EXPECT_EQ(Save(path, calls), kDiskFullCode) << failing;
        EXPECT_EQ(ReadBytes(path), std::string(5000, 'o')) << failing;
        EXPECT_EQ(NamesIn(directory), std::vector<std::string> {"kept.txt"}) << failing;
    }
}

TEST_F(TextFileOnDisk, ReplacedFileKeepsItsModeOwnerAndGroup)
{
    const std::filesystem::path path = directory / "shared.txt";
    std::ofstream(path, std::ios::binary) << std::string(5000, 'o');
    constexpr mode_t kSharedMode = 0640;
    ASSERT_EQ(::chmod(path.c_str(), kSharedMode), 0);
    // Root may give the file to anyone: to the user nobody.
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    EXPECT_EQ(Save(path), 0);
    EXPECT_EQ(ReadBytes(path), kSaved);
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, kSharedMode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // A new file took the old one's place.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(NamesIn(directory), std::vector<std::string> {"shared.txt"});
}

TEST_F(TextFileOnDisk, LinkToAFileStaysALink)
{
    const std::filesystem::path target = directory / "target.txt";
    const std::filesystem::path link = directory / "link.txt";
    std::ofstream(target, std::ios::binary) << "old";
    std::filesystem::create_symlink("target.txt", link);
    EXPECT_EQ(Save(link), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), kSaved);
    EXPECT_EQ(NamesIn(directory).size(), 2u);
}

// Where the file cannot be replaced by another it is written in place, as
// before: its first block is on disk when a later write fails.
TEST_F(TextFileOnDisk, FileWithOtherNamesIsWrittenInPlace)
{
    const std::filesystem::path path = directory / "first.txt";
    const std::filesystem::path other = directory / "second.txt";
    std::ofstream(path, std::ios::binary) << "old";
    std::filesystem::create_hard_link(path, other);
    FailingWrite calls(2);
    EXPECT_EQ(Save(path, calls), kDiskFullCode);
    EXPECT_EQ(ReadBytes(other), std::string(128, 'n'));
    EXPECT_EQ(Save(path), 0);
    EXPECT_EQ(ReadBytes(other), kSaved);
}

TEST_F(TextFileOnDisk, FileInAFolderThatMayNotBeWrittenIsWrittenInPlace)
{
    const std::filesystem::path folder = directory / "closed";
    std::filesystem::create_directory(folder);
    const std::filesystem::path path = folder / "open.txt";
    std::ofstream(path, std::ios::binary) << std::string(5000, 'o');
    ReadOnly closed(folder);
    if (!closed.Effective())
        GTEST_SKIP() << "this file system cannot refuse root";
    FailingWrite calls(2);
    EXPECT_EQ(Save(path, calls), kDiskFullCode);
    EXPECT_EQ(ReadBytes(path), std::string(128, 'n'));
    EXPECT_EQ(Save(path), 0);
    EXPECT_EQ(ReadBytes(path), kSaved);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string> {"open.txt"});
}

// Opens the reading end of the pipe at path, so that a writer may open it.
int OpenReader(const std::filesystem::path &path)
{
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
}

TEST_F(TextFileOnDisk, PipeIsWrittenInPlace)
{
    const std::filesystem::path path = directory / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = OpenReader(path);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Save(path), 0);
    std::string received(kSaved.size() + 1, '\0');
    received.resize(static_cast<std::size_t>(::read(reader, received.data(), received.size())));
    ::close(reader);
    EXPECT_EQ(received, kSaved);
    EXPECT_EQ(NamesIn(directory), std::vector<std::string> {"pipe"});
}

TEST_F(TextFileOnDisk, PipeWhoseReaderLeavesFailsWithoutEndingTheProgram)
{
    KeepRunningOnBrokenPipes();
    const std::filesystem::path path = directory / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ReaderLeavesAfterOpening calls(path);
    ASSERT_TRUE(calls.ReaderOpened());
    EXPECT_EQ(Save(path, calls), kPipeClosingCode);
}

TEST_F(TextFileOnDisk, DeviceIsWrittenInPlace)
{
    // /dev/null takes every byte; a link to it in the folder is not replaced
    // by a file.
    const std::filesystem::path link = directory / "null";
    std::filesystem::create_symlink("/dev/null", link);
    EXPECT_EQ(Save(link), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(NamesIn(directory), std::vector<std::string> {"null"});
}

} // namespace
