// The buffered text file: 128-byte blocks for disk files and pipes, a send
// after every statement for character devices, the recorded failure code and
// the I/O check. What each system's calls make of real files is in
// PosixTextFileTest.cpp and Win32SystemTest.cpp.
#include "TextFile.h"
#include "Exceptions.h"
#include "ThrownIoCode.h"

#include <gtest/gtest.h>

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
    void Abandon(FileHandle) override { ++abandons; }

    std::vector<std::string> blocks;
    int writes = 0;
    int failingWrite = 0;
    int closes = 0;
    int closeError = 0;
    int abandons = 0;

private:
    FileKind kind_;
};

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
    EXPECT_EQ(ThrownIoCode(), 0);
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
    EXPECT_EQ(ThrownIoCode(), 0);
    file.Write({std::string(100, 'b')});
    file.Write({"after the failure"});
    EXPECT_EQ(ThrownIoCode(), kDiskFullCode);
    // The check cleared the code: the next check is clean.
    EXPECT_EQ(ThrownIoCode(), 0);
    EXPECT_EQ(calls.blocks.size(), 1u);
}

TEST(TextFile, UnknownKindIsClosedAndFailsWith105)
{
    RecordingCalls calls(FileKind::Unknown);
    TextFile file(calls);
    file.Rewrite();
    EXPECT_EQ(calls.abandons, 1);
    EXPECT_EQ(calls.closes, 0);
    EXPECT_EQ(ThrownIoCode(), kIoUnknownFileKind);
}

TEST(TextFile, CloseFailureIsRecorded)
{
    RecordingCalls calls(FileKind::Disk);
    calls.closeError = kDeviceErrorCode;
    TextFile file(calls);
    file.Rewrite();
    file.Write({"text"});
    file.Close();
    EXPECT_EQ(ThrownIoCode(), kDeviceErrorCode);
    EXPECT_EQ(calls.blocks.size(), 1u);
}

TEST(TextFile, WritingBeforeOpeningFails)
{
    RecordingCalls calls(FileKind::Disk);
    TextFile file(calls);
    file.Write({"text"});
    EXPECT_EQ(ThrownIoCode(), kIoFileNotOpen);
}

TEST(TextFile, DestructorReleasesTheHandleWithoutWriting)
{
    RecordingCalls calls(FileKind::Disk);
    {
        TextFile file(calls);
        file.Rewrite();
        file.Write({"unsent"});
    }
    EXPECT_EQ(calls.abandons, 1);
    EXPECT_EQ(calls.closes, 0);
    EXPECT_TRUE(calls.blocks.empty());
}

// A file that did not receive all its text is abandoned, never closed: a
// file written beside the one it replaces must not take its place.
TEST(TextFile, FailedWriteAbandonsTheFile)
{
    struct Case
    {
        const char *name;
        int failingWrite;
        std::size_t textBytes;
    };
    for (const Case &c :
         {Case {"a block sent by a statement", 1, 200}, Case {"the rest sent at Close", 2, 200},
          Case {"the only send, at Close", 1, 10}}) {
        RecordingCalls calls(FileKind::Disk);
        calls.failingWrite = c.failingWrite;
        {
            TextFile file(calls);
            file.Rewrite();
            file.Write({std::string(c.textBytes, 'a')});
            file.Close();
            EXPECT_EQ(ThrownIoCode(), kDiskFullCode) << c.name;
        }
        EXPECT_EQ(calls.abandons, 1) << c.name;
        EXPECT_EQ(calls.closes, 0) << c.name;
    }
}

TEST(TextFile, CompleteFileIsClosedNotAbandoned)
{
    RecordingCalls calls(FileKind::Disk);
    {
        TextFile file(calls);
        file.Rewrite();
        file.Write({std::string(200, 'a')});
        file.Close();
        EXPECT_EQ(ThrownIoCode(), 0);
    }
    EXPECT_EQ(calls.closes, 1);
    EXPECT_EQ(calls.abandons, 0);
}

} // namespace
