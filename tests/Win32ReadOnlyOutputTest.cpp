// prepocet-batch -o onto a read-only file is refused before anything is
// written, as a shell refuses it, and the file stays as it was with nothing
// beside it. Run as an ordinary user: Wine lets root write a read-only file.
#include "BatchCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

TEST(Win32ReadOnlyOutput, IsRefusedAndKept)
{
    const fs::path directory = fs::temp_directory_path() /
            ("prepocet-readonly-output-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(directory);
    const fs::path path = directory / "kept.csv";
    std::ofstream(path, std::ios::binary) << "previous contents";
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));

    std::istringstream in("50;14\n");
    std::ostringstream out, err;
    const std::vector<std::string> args {"-o", path.string()};
    EXPECT_EQ(batch::RunBatch(args, {in, out, err}), 2);
    EXPECT_TRUE(err.str().starts_with("prepocet-batch: cannot write to '" + path.string() + "': "))
            << err.str();
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "previous contents");
    kept.close();
    std::vector<fs::path> names;
    for (const auto &entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<fs::path> {"kept.csv"});

    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(directory);
}

} // namespace
