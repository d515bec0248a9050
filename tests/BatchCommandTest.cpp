// The prepocet-batch command through its entry point: exit statuses,
// standard input and named files, the summary, and --output, which replaces
// the user's file only with a whole output.
#include "BatchCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The system's words for a folder that does not exist, as the message
// repeats them; Windows's differ between its versions and Wine.
#ifdef _WIN32
constexpr const char *kMissingFolderReason = "[^\n]+";
#else
constexpr const char *kMissingFolderReason = "No such file or directory";
#endif

namespace fs = std::filesystem;

struct Outcome
{
    int status;
    std::string out, err;
};

Outcome RunCommand(std::vector<std::string> args, std::istream &in)
{
    std::ostringstream out, err;
    const int status = batch::RunBatch(args, {in, out, err, false});
    return {status, out.str(), err.str()};
}

Outcome RunCommand(std::vector<std::string> args, const std::string &input = "")
{
    std::istringstream in(input);
    return RunCommand(std::move(args), in);
}

// A fresh directory for one test, removed afterwards.
class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        const auto *test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("prepocet-batch-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryDirectory() { fs::remove_all(path_); }
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    fs::path operator/(const std::string &name) const { return path_ / name; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

void WriteFile(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard input that gives some lines and then fails as a device would.
class FailingInput : public std::streambuf
{
protected:
    int_type underflow() override
    {
        if (given_)
            throw std::ios_base::failure("device error");
        given_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_ = "50;14\n49;17\n";
    bool given_ = false;
};

const std::string kPrague = "50 5 0 N;14 25 0 E;300";
const std::string kPragueResults = ";50.084114699;14.417757819;254.916;1043423.475;743197.584;";
const std::string kForwardNames = ";bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_m;y_m;error";

struct StatusCase
{
    const char *name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string errPattern;
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExitStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(ExitStatus, TellsHowTheRunWent)
{
    const StatusCase &c = GetParam();
    const Outcome outcome = RunCommand(c.args, c.input);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(std::regex_match(outcome.err, std::regex(c.errPattern))) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
        Statuses, ExitStatus,
        testing::Values(
                StatusCase {"EveryLineConverted",
                            {},
                            "50;14\n49;17\n",
                            0,
                            "prepocet-batch: 2 lines converted, 0 failed, [0-9]+\\.[0-9]{2} s\n"},
                StatusCase {"SomeFailed",
                            {},
                            "50;14\nx;17\n\n",
                            1,
                            "prepocet-batch: 1 lines converted, 1 failed, 1 blank copied, "
                            "[0-9]+\\.[0-9]{2} s\n"},
                StatusCase {"EveryLineFailed",
                            {"--inverse"},
                            "0;0\n",
                            1,
                            "prepocet-batch: 0 lines converted, 1 failed, [0-9]+\\.[0-9]{2} s\n"},
                StatusCase {"EmptyInput",
                            {},
                            "",
                            0,
                            "prepocet-batch: 0 lines converted, 0 failed, [0-9]+\\.[0-9]{2} s\n"},
                StatusCase {"UnknownOption",
                            {"--fast"},
                            "",
                            2,
                            "prepocet-batch: unknown option '--fast'\nTry 'prepocet-batch "
                            "--help' for more information.\n"},
                StatusCase {"MissingFile",
                            {"no-such-file.csv"},
                            "",
                            2,
                            "prepocet-batch: cannot open 'no-such-file.csv': No such file or "
                            "directory\n"},
                StatusCase {"Directory",
                            {"."},
                            "",
                            2,
                            "prepocet-batch: cannot read '.': it is a directory\n"},
                StatusCase {"OutputIntoMissingDirectory",
                            {"--output", "no-such-directory/out.csv"},
                            "50;14\n",
                            2,
                            "prepocet-batch: cannot create a file beside "
                            "'no-such-directory/out.csv': " +
                                    std::string(kMissingFolderReason) + "\n"},
                StatusCase {"Help", {"--help"}, "", 0, ""},
                StatusCase {"Version", {"--version"}, "", 0, ""}),
        [](const testing::TestParamInfo<StatusCase> &row) { return row.param.name; });

TEST(BatchCommand, HelpAndVersionGoToStandardOutput)
{
    EXPECT_TRUE(RunCommand({"--help"}).out.starts_with("Usage: prepocet-batch [--inverse]"));
    EXPECT_NE(RunCommand({"--help"}).out.find("always \".\""), std::string::npos);
    EXPECT_EQ(RunCommand({"--version"}).out, "prepocet-batch 1.0\n");
}

TEST(BatchCommand, ConvertsStandardInput)
{
    const std::string input = "lat;lon;h\n" + kPrague + "\n";
    const std::string expected =
            "lat;lon;h" + kForwardNames + "\n" + kPrague + kPragueResults + "\n";
    EXPECT_EQ(RunCommand({}, input).out, expected);
    EXPECT_EQ(RunCommand({"-"}, input).out, expected);
}

TEST(BatchCommand, ConvertsNamedFilesInTurn)
{
    TemporaryDirectory directory;
    WriteFile(directory / "a.csv", "lat;lon;h\n" + kPrague + "\n");
    WriteFile(directory / "b.txt", "1043423.475 743197.584 254.916\n");
    const Outcome forward = RunCommand({(directory / "a.csv").string(), "-"}, kPrague + "\r\n");
    EXPECT_EQ(forward.status, 0);
    EXPECT_EQ(forward.out,
              "lat;lon;h" + kForwardNames + "\n" + kPrague + kPragueResults + "\n" +
                      "wgs84_lat;wgs84_lon;wgs84_h_m" + kForwardNames + "\r\n" + kPrague +
                      kPragueResults + "\r\n");

    const Outcome inverse = RunCommand({"-i", (directory / "b.txt").string()});
    EXPECT_EQ(inverse.status, 0);
    EXPECT_TRUE(inverse.out.starts_with(
            "x_m y_m bessel_h_m wgs84_lat_deg wgs84_lon_deg wgs84_h_m error\n"
            "1043423.475 743197.584 254.916 50.08333333"))
            << inverse.out;
}

TEST(BatchCommand, KeepsAByteOrderMark)
{
    const Outcome outcome = RunCommand({}, "\xEF\xBB\xBFlat;lon;h\n" + kPrague + "\n");
    EXPECT_EQ(outcome.out,
              "\xEF\xBB\xBFlat;lon;h" + kForwardNames + "\n" + kPrague + kPragueResults + "\n");
}

// Many chunks, converted on both workers: every line once, in order.
TEST(BatchCommand, KeepsTheOrderOfALargeInput)
{
    std::string input;
    constexpr int kLines = 60000;
    for (int i = 0; i < kLines; ++i)
        input += std::to_string(48 + (i % 300) / 100.0) + ";" + std::to_string(i % 2 ? 12 : 18) +
                ";" + std::to_string(i) + "\n";
    const Outcome outcome = RunCommand({}, input);
    EXPECT_EQ(outcome.status, 0);
    std::istringstream lines(outcome.out);
    std::string line;
    std::getline(lines, line); // the header
    int count = 0;
    while (std::getline(lines, line)) {
        const std::size_t second = line.find(';', line.find(';') + 1);
        ASSERT_EQ(line.substr(second + 1, line.find(';', second + 1) - second - 1),
                  std::to_string(count));
        ++count;
    }
    EXPECT_EQ(count, kLines);
}

TEST(BatchCommand, ReadErrorStopsTheRun)
{
    FailingInput buffer;
    std::istream in(&buffer);
    const Outcome outcome = RunCommand({}, in);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "prepocet-batch: cannot read standard input\n");
}

TEST(OutputFile, IsWrittenWholeAndAlone)
{
    TemporaryDirectory directory;
    const fs::path output = directory / "out.csv";
    const Outcome outcome = RunCommand({"--output", output.string()}, kPrague + "\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(ReadFile(output),
              "wgs84_lat;wgs84_lon;wgs84_h_m" + kForwardNames + "\n" + kPrague + kPragueResults +
                      "\n");
    EXPECT_EQ(directory.Names(), std::vector<std::string> {"out.csv"});
}

TEST(OutputFile, StaysAsItWasWhenTheRunFails)
{
    TemporaryDirectory directory;
    const fs::path output = directory / "out.csv";
    WriteFile(output, "the user's own file\n");
    WriteFile(directory / "in.csv", kPrague + "\n");
    FailingInput buffer;
    std::istream in(&buffer);
    // The named file converts, standard input then fails.
    const Outcome outcome =
            RunCommand({"-o", output.string(), (directory / "in.csv").string(), "-"}, in);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(ReadFile(output), "the user's own file\n");
    EXPECT_EQ(directory.Names(), (std::vector<std::string> {"in.csv", "out.csv"}));
}

TEST(OutputFile, MayReplaceItsOwnInput)
{
    TemporaryDirectory directory;
    const fs::path file = directory / "points.csv";
    WriteFile(file, kPrague + "\n");
    EXPECT_EQ(RunCommand({"-o", file.string(), file.string()}).status, 0);
    EXPECT_EQ(ReadFile(file),
              "wgs84_lat;wgs84_lon;wgs84_h_m" + kForwardNames + "\n" + kPrague + kPragueResults +
                      "\n");
}

#ifndef _WIN32
// Permission bits, /dev/null and symbolic links are POSIX's; Wine makes no
// links.
TEST(OutputFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TemporaryDirectory directory;
    const fs::path output = directory / "out.csv";
    WriteFile(output, "old\n");
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(RunCommand({"--output=" + output.string()}, kPrague + "\n").status, 0);
    EXPECT_EQ(fs::status(output).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(OutputFile, GoesStraightIntoADevice)
{
    EXPECT_EQ(RunCommand({"--output", "/dev/null"}, kPrague + "\n").status, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(OutputFile, ReplacesTheFileBehindALink)
{
    TemporaryDirectory directory;
    WriteFile(directory / "real.csv", "old\n");
    fs::create_symlink("real.csv", directory / "link.csv");
    EXPECT_EQ(RunCommand({"-o", (directory / "link.csv").string()}, kPrague + "\n").status, 0);
    EXPECT_TRUE(fs::is_symlink(directory / "link.csv"));
    EXPECT_EQ(ReadFile(directory / "real.csv"),
              "wgs84_lat;wgs84_lon;wgs84_h_m" + kForwardNames + "\n" + kPrague + kPragueResults +
                      "\n");
}
#else
TEST(OutputFile, GoesStraightIntoTheNullDevice)
{
    EXPECT_EQ(RunCommand({"--output", "NUL"}, kPrague + "\n").status, 0);
}
#endif

} // namespace
