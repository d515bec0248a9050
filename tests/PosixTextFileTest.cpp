// What the POSIX calls under the text file make of real files: another
// writer that holds the file, and a pipe without a reader.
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

} // namespace
