// A read-only file is refused with "File access denied" and stays as it
// was. Run as an ordinary user: Wine lets root write a read-only file.
#include "TextFile.h"
#include "ThrownIoCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

TEST(Win32ReadOnlyFile, IsRefusedAndKept)
{
    const fs::path directory = fs::temp_directory_path() /
            ("prepocet-readonly-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(directory);
    const fs::path path = directory / "kept.txt";
    std::ofstream(path, std::ios::binary) << "previous contents";
    ASSERT_TRUE(SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_READONLY));

    TextFile file;
    file.Assign(path.string());
    file.Rewrite();
    try {
        CheckIoResult();
        ADD_FAILURE() << "no failure";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.ErrorCode(), 5);
        EXPECT_STREQ(error.what(), "File access denied");
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous contents");
    in.close();

    SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(directory);
}

} // namespace
