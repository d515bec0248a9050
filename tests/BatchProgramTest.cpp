// The built prepocet-batch program end to end: standard input to standard
// output, files, --output, and its exit statuses as the shell sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class BatchProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        directory_ = fs::temp_directory_path() /
                ("prepocet-batch-program-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    fs::path File(const std::string &name) const { return directory_ / name; }

    void Write(const std::string &name, const std::string &text) const
    {
        std::ofstream(File(name), std::ios::binary) << text;
    }

    std::string Read(const std::string &name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the program through the shell in the test's directory, with
    // environment variables set first if given, and returns its exit status.
    int Shell(const std::string &arguments, const std::string &environment = "") const
    {
        const std::string command = "cd '" + directory_.string() + "' && " + environment + " '" +
                PREPOCET_BATCH_PROGRAM + "' " + arguments;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path directory_;
};

TEST_F(BatchProgram, ConvertsStandardInputToStandardOutput)
{
    Write("in.txt", "50.0833333333333 14.4166666666667 300\n");
    EXPECT_EQ(Shell("< in.txt > out.txt 2> err.txt"), 0);
    EXPECT_EQ(Read("out.txt"),
              "wgs84_lat wgs84_lon wgs84_h_m bessel_lat_deg bessel_lon_deg bessel_h_m x_south_m "
              "y_west_m error\n50.0833333333333 14.4166666666667 300 50.084114699 14.417757819 254.916 "
              "1043423.475 743197.584 \n");
    EXPECT_TRUE(Read("err.txt").starts_with("prepocet-batch: 1 lines converted, 0 failed, "));
}

// Under the Czech locale the window writes decimal commas; the batch
// program's output stays machine-readable.
TEST_F(BatchProgram, WritesDecimalPointsWhateverTheLocale)
{
    Write("in.csv", "50,0833333333333;14,4166666666667;300\n");
    EXPECT_EQ(Shell("in.csv > point.txt 2> /dev/null"), 0);
    EXPECT_EQ(Shell("in.csv > comma.txt 2> /dev/null", "LC_ALL=cs_CZ.UTF-8"), 0);
    EXPECT_NE(Read("point.txt").find(";50.084114699;14.417757819;254.916;"), std::string::npos);
    EXPECT_EQ(Read("comma.txt"), Read("point.txt"));
}

TEST_F(BatchProgram, ExitsWithOneWhenALineFails)
{
    Write("in.csv", "X;Y\n1043423.475;743197.584\n0;0\n");
    EXPECT_EQ(Shell("--inverse in.csv --output out.csv 2> err.txt"), 1);
    const std::string out = Read("out.csv");
    EXPECT_TRUE(out.starts_with("X;Y;wgs84_lat_deg;wgs84_lon_deg;wgs84_h_m;error\n"
                                "1043423.475;743197.584;50.08333"))
            << out;
    EXPECT_TRUE(out.ends_with("\n0;0;;;;the point is outside what the projection covers (Floating "
                                "point division by zero)\n")) << out;
}

TEST_F(BatchProgram, ExitsWithTwoForAFileError)
{
    Write("out.csv", "kept\n");
    EXPECT_EQ(Shell("missing.csv -o out.csv 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: cannot open 'missing.csv': No such file or directory\n");
    EXPECT_EQ(Read("out.csv"), "kept\n");
}

} // namespace
