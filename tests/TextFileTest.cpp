// The buffered text file: 128-byte blocks for disk files and pipes, a send
// after every statement for character devices, the recorded failure code and
// the I/O check, and what the running system's calls make of real files.
#include "TextFile.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The I/O codes that the system's calls give for a full disk and a device
// error (SystemCalls.h).
constexpr int kDiskFullCode = 112;
constexpr int kDeviceErrorCode = 1117;

// Records what reaches each call instead of touching the system, and can
// fail the n-th write as a full disk does.
class RecordingCalls : public SystemCalls
{
public:
    explicit RecordingCalls(FileKind kind) : kind_(kind) { }

    int CreateForOutput(const char *, FileHandle &handle) override
    {
        handle = 7;
        return 0;
    }
    FileKind KindOf(FileHandle) override { return kind_; }
    int Write(FileHandle, const char *bytes, std::size_t count) override
    {
        if (++writes == failingWrite)
            return kDiskFullCode;
        blocks.emplace_back(bytes, count);
        return 0;
    }
    int Close(FileHandle) override
    {
        ++closes;
        return closeError;
    }

    std::vector<std::string> blocks;
    int writes = 0;
    int failingWrite = 0;
    int closes = 0;
    int closeError = 0;

private:
    FileKind kind_;
};

int ThrownCode()
{
    try {
        CheckIoResult();
    } catch (const EInOutError &error) {
        return error.ErrorCode();
    }
    return 0;
}

TEST(TextFile, DiskFileReceivesWholeBlocksAndTheRestAtClose)
{
    RecordingCalls calls(FileKind::Disk);
    TextFile file(calls);
    file.Assign("results.txt");
    file.Rewrite();
    file.Write({std::string(100, 'a')});
    EXPECT_TRUE(calls.blocks.empty());
    file.WriteLine({std::string(50, 'b'), std::string(50, 'c')});
    ASSERT_EQ(calls.blocks.size(), 1u);
    EXPECT_EQ(calls.blocks[0], std::string(100, 'a') + std::string(28, 'b'));
    file.Close();
    EXPECT_EQ(ThrownCode(), 0);
    ASSERT_EQ(calls.blocks.size(), 2u);
    EXPECT_EQ(calls.blocks[1], std::string(22, 'b') + std::string(50, 'c') + "\r\n");
    EXPECT_EQ(calls.closes, 1);
}

TEST(TextFile, ReachingTheEndOfTheBufferSendsIt)
{
    RecordingCalls calls(FileKind::Pipe);
    TextFile file(calls);
    file.Rewrite();
    file.Write({std::string(127, 'x')});
    EXPECT_TRUE(calls.blocks.empty());
    file.Write({"y"});
    ASSERT_EQ(calls.blocks.size(), 1u);
    file.Write({std::string(300, 'z')});
    EXPECT_EQ(calls.blocks.size(), 3u);
    file.Close();
    EXPECT_EQ(calls.blocks.size(), 4u);
    EXPECT_EQ(calls.blocks[3], std::string(300 - 256, 'z'));
}

TEST(TextFile, CharacterDeviceIsSentTheBufferAfterEveryStatement)
{
    RecordingCalls calls(FileKind::CharacterDevice);
    TextFile file(calls);
    file.Rewrite();
    file.Write({"ab", "cd"});
    file.WriteLine({"ef"});
    file.Close();
    EXPECT_EQ(calls.blocks, (std::vector<std::string> {"abcd", "ef\r\n"}));
}

TEST(TextFile, FailureIsRecordedCheckedOnceAndStopsLaterOperations)
{
    RecordingCalls calls(FileKind::Disk);
    calls.failingWrite = 2;
    TextFile file(calls);
    file.Rewrite();
    file.Write({std::string(200, 'a')});
    EXPECT_EQ(ThrownCode(), 0);
    file.Write({std::string(100, 'b')});
    file.Write({"after the failure"});
    EXPECT_EQ(ThrownCode(), kDiskFullCode);
    // The check cleared the code: the next check is clean.
    EXPECT_EQ(ThrownCode(), 0);
    EXPECT_EQ(calls.blocks.size(), 1u);
}

TEST(TextFile, UnknownKindIsClosedAndFailsWith105)
{
    RecordingCalls calls(FileKind::Unknown);
    TextFile file(calls);
    file.Rewrite();
    EXPECT_EQ(calls.closes, 1);
    EXPECT_EQ(ThrownCode(), kIoUnknownFileKind);
}

TEST(TextFile, CloseFailureIsRecorded)
{
    RecordingCalls calls(FileKind::Disk);
    calls.closeError = kDeviceErrorCode;
    TextFile file(calls);
    file.Rewrite();
    file.Write({"text"});
    file.Close();
    EXPECT_EQ(ThrownCode(), kDeviceErrorCode);
    EXPECT_EQ(calls.blocks.size(), 1u);
}

TEST(TextFile, WritingBeforeOpeningFails)
{
    RecordingCalls calls(FileKind::Disk);
    TextFile file(calls);
    file.Write({"text"});
    EXPECT_EQ(ThrownCode(), kIoFileNotOpen);
}

TEST(TextFile, DestructorReleasesTheHandleWithoutWriting)
{
    RecordingCalls calls(FileKind::Disk);
    {
        TextFile file(calls);
        file.Rewrite();
        file.Write({"unsent"});
    }
    EXPECT_EQ(calls.closes, 1);
    EXPECT_TRUE(calls.blocks.empty());
}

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
    EXPECT_EQ(ThrownCode(), 32);
    EXPECT_EQ(std::filesystem::file_size(path), 17u);
    ::close(holder);

    // A reader does not stand in the way.
    std::ifstream reader(path);
    file.Rewrite();
    EXPECT_EQ(ThrownCode(), 0);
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
    EXPECT_EQ(ThrownCode(), 1000 + ENXIO);
}

} // namespace
