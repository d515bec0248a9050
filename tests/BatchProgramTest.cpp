// The built prepocet-batch program end to end: standard input to standard
// output, files, --output, and its exit statuses as the shell sees them.
#include "UnnamedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <cstring>
#include <locale.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class BatchProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        // The program speaks English unless a test asks for Czech, whatever
        // language the user running the tests has chosen.
        for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            ::unsetenv(variable);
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

    // Runs the program as Shell does under a limit of the shell's ulimit,
    // such as "-n 32", which only the program's process has.
    int ShellUnderLimit(const std::string &limit, const std::string &arguments,
                        const std::string &environment = "") const
    {
        return Shell(arguments, "ulimit " + limit + " && " + environment);
    }

    // Runs the program as Shell does, as an ordinary user, for whom a
    // file's permissions count: as root (as the tests run in CI), as
    // "nobody", who is given the test's directory and everything in it, and
    // a copy of the program there, which nobody may not reach elsewhere.
    // Returns nullopt when there is no such user.
    std::optional<int> ShellAsOrdinaryUser(const std::string &arguments) const
    {
        if (::geteuid() != 0)
            return Shell(arguments);
        const passwd *user = ::getpwnam("nobody");
        if (user == nullptr)
            return std::nullopt;
        fs::copy_file(PREPOCET_BATCH_PROGRAM, File("prepocet-batch"));
        std::vector<fs::path> owned {directory_};
        for (const auto &entry : fs::recursive_directory_iterator(directory_))
            owned.push_back(entry.path());
        for (const fs::path &path : owned) {
            if (::lchown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
                return std::nullopt;
        }
        const std::string command = "cd '" + directory_.string() +
                "' && setpriv --reuid=" + std::to_string(user->pw_uid) +
                " --regid=" + std::to_string(user->pw_gid) + " --clear-groups ./prepocet-batch " +
                arguments;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(directory_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path directory_;
};

// As the shell's ">" would, an output file the user may not write is
// refused before anything is written, and left as it was; the temporary
// file, which the user could write, would otherwise have been renamed onto
// it.
TEST_F(BatchProgram, RefusesAnOutputFileTheUserMayNotWrite)
{
    Write("in.txt", "50;14\n");
    Write("out.csv", "read-only\n");
    fs::permissions(File("out.csv"), fs::perms::owner_read | fs::perms::group_read);
    const std::optional<int> status = ShellAsOrdinaryUser("-o out.csv in.txt 2> err.txt");
    if (!status)
        GTEST_SKIP() << "no ordinary user to run the program as";
    EXPECT_EQ(*status, 2);
    EXPECT_EQ(Read("err.txt"), "prepocet-batch: cannot write to 'out.csv': Permission denied\n");
    EXPECT_EQ(Read("out.csv"), "read-only\n");
    EXPECT_EQ(fs::status(File("out.csv")).permissions(),
              fs::perms::owner_read | fs::perms::group_read);
    std::vector<std::string> names = Names();
    std::erase(names, "prepocet-batch");
    EXPECT_EQ(names, (std::vector<std::string> {"err.txt", "in.txt", "out.csv"}));
}

// A grid file that is there but cannot be read says why; "was not found"
// is kept for one that is not there.
struct GridFileCase
{
    const char *name;
    std::function<void(const fs::path &tableFile)> make;
    std::string reason;
};

void PrintTo(const GridFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadableGrid : public BatchProgram, public testing::WithParamInterface<GridFileCase>
{
};

TEST_P(UnreadableGrid, IsNamedWithTheReason)
{
    const GridFileCase &c = GetParam();
    Write("in.txt", "50 14 300\n");
    fs::create_directory(File("grids"));
    c.make(File("grids") / "cz_cuzk_table_-y-x_3_v1710.tif");
    const std::optional<int> status =
            ShellAsOrdinaryUser("--method cuzk --grids grids in.txt 2> err.txt");
    if (!status)
        GTEST_SKIP() << "no ordinary user to run the program as";
    EXPECT_EQ(*status, 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: the grid file 'grids/cz_cuzk_table_-y-x_3_v1710.tif' " + c.reason +
                      " (ČÚZK's grids for --method cuzk; give their folder with --grids)\n");
}

INSTANTIATE_TEST_SUITE_P(
        Files, UnreadableGrid,
        testing::Values(GridFileCase {"Missing", [](const fs::path &) {}, "was not found"},
                        GridFileCase {"ADirectory",
                                      [](const fs::path &file) { fs::create_directory(file); },
                                      "cannot be read: Is a directory"},
                        GridFileCase {"WithoutReadPermission",
                                      [](const fs::path &file) {
                                          std::ofstream(file) << "II*";
                                          fs::permissions(file, fs::perms::none);
                                      },
                                      "cannot be read: Permission denied"},
                        GridFileCase {"APipe",
                                      [](const fs::path &file) {
                                          ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                                      },
                                      "cannot be read: it is not a regular file"},
                        GridFileCase {
                                "NotATiff",
                                [](const fs::path &file) { std::ofstream(file) << "no grid\n"; },
                                "is not a readable TIFF file"}),
        [](const testing::TestParamInfo<GridFileCase> &row) { return row.param.name; });

TEST_F(BatchProgram, ConvertsStandardInputToStandardOutput)
{
    Write("in.txt", "50.0833333333333 14.4166666666667 300\n");
    EXPECT_EQ(Shell("< in.txt > out.txt 2> err.txt"), 0);
    EXPECT_EQ(Read("out.txt"),
              "wgs84_lat wgs84_lon wgs84_h_m bessel_lat_deg bessel_lon_deg bessel_h_m x_south_m "
              "y_west_m error\n50.0833333333333 14.4166666666667 300 50.084114699 14.417757819 "
              "254.916 "
              "1043423.475 743197.584 \n");
    EXPECT_TRUE(Read("err.txt").starts_with("prepocet-batch: 1 line converted, 0 failed, "));
}

// ČÚZK's national method, with the grids the build puts beside the
// program: ČÚZK's example forward (S-JTSK in the Czech list order, and Bpv)
// and back from the millimetres written, within 0.2 mm of where it started,
// in the axis form asked for.
TEST_F(BatchProgram, NationalMethodBothWays)
{
    Write("etrs89.txt",
          "bod;lat;lon;h\n1001;49°59'35.90464\"N;13°59'47.856\"E;922.21\n"
          "1002;48.21;16.37;300\n");
    EXPECT_EQ(Shell("--method cuzk --axes czech etrs89.txt > sjtsk.txt 2> err.txt"), 1);
    EXPECT_EQ(Read("sjtsk.txt"),
              "bod;lat;lon;h;y_west_m;x_south_m;bpv_h_m;error\n"
              "1001;49°59'35.90464\"N;13°59'47.856\"E;922.21;774386.414;1049151.311;876.563;\n"
              "1002;48.21;16.37;300;;;;outside the CR-2005 geoid model\n");
    EXPECT_NE(Read("err.txt").find("ČÚZK's national transformation"), std::string::npos);

    Write("en.txt", "-774386.414 -1049151.311 876.563\n");
    EXPECT_EQ(Shell("--method=cuzk --inverse --axes epsg5514 en.txt > back.txt 2> /dev/null"), 0);
    EXPECT_EQ(Read("back.txt"),
              "easting_m northing_m bpv_h_m etrs89_lat_deg etrs89_lon_deg "
              "etrs89_h_m error\n-774386.414 -1049151.311 876.563 "
              "49.993306841 13.996626670 922.210 \n");
}

// GKÚ's methods over the grids built in: Bratislava forward with both (the
// millimetres PROJ gives over the same grids), back from each one's plane
// coordinates to within 0.2 mm of where it started; a point between the
// quasigeoid's northern edge and the shift grid's, which only jtsk03
// converts; and points outside Slovakia.
TEST_F(BatchProgram, SlovakMethodsBothWays)
{
    Write("etrs89.txt",
          "bod;lat;lon;h\n1;48.1486;17.1077;200\n2;49.85;19.0;300\n3;50.08;14.42;300\n");
    EXPECT_EQ(Shell("--method jtsk03 --axes epsg5514 etrs89.txt > jtsk03.txt 2> err.txt"), 1);
    EXPECT_EQ(Read("jtsk03.txt"),
              "bod;lat;lon;h;easting_m;northing_m;bpv_h_m;error\n"
              "1;48.1486;17.1077;200;-573686.608;-1280322.127;156.111;\n"
              "2;49.85;19.0;300;-419036.232;-1104129.927;258.311;\n"
              "3;50.08;14.42;300;;;;outside Slovakia: latitude and longitude swapped?\n");
    EXPECT_NE(Read("err.txt").find("by GKÚ's transformation (EPSG:8365"), std::string::npos);
    EXPECT_EQ(Shell("--method gku --axes epsg5514 etrs89.txt > gku.txt 2> err.txt"), 1);
    EXPECT_EQ(Read("gku.txt"),
              "bod;lat;lon;h;easting_m;northing_m;bpv_h_m;error\n"
              "1;48.1486;17.1077;200;-573685.184;-1280322.513;156.111;\n"
              "2;49.85;19.0;300;;;;outside GKÚ's shift grid between S-JTSK [JTSK03] and "
              "S-JTSK\n"
              "3;50.08;14.42;300;;;;outside Slovakia: latitude and longitude swapped?\n");
    EXPECT_NE(Read("err.txt").find("accurate to 0.05 m in the plane"), std::string::npos);

    Write("gku-xy.txt", "1280322.513 573685.184 156.111\n");
    EXPECT_EQ(Shell("--method gku --inverse gku-xy.txt > back.txt 2> /dev/null"), 0);
    EXPECT_EQ(Read("back.txt"),
              "x_south_m y_west_m bpv_h_m etrs89_lat_deg etrs89_lon_deg etrs89_h_m error\n"
              "1280322.513 573685.184 156.111 48.148599998 17.107700000 200.000 \n");
    Write("jtsk03-yx.txt", "573686.608 1280322.127 156.111\n");
    EXPECT_EQ(Shell("--method jtsk03 -i --axes czech jtsk03-yx.txt > back.txt 2> /dev/null"), 0);
    EXPECT_EQ(Read("back.txt"),
              "y_west_m x_south_m bpv_h_m etrs89_lat_deg etrs89_lon_deg etrs89_h_m error\n"
              "573686.608 1280322.127 156.111 48.148600000 17.107700001 200.000 \n");
    // Czech coordinates lie outside Slovakia's area.
    Write("prague.txt", "1043423.475 743197.584 254.916\n");
    EXPECT_EQ(Shell("--method gku --inverse prague.txt > back.txt 2> /dev/null"), 1);
    EXPECT_NE(Read("back.txt").find("outside"), std::string::npos);
}

// GKÚ's GeoTIFF files read with --grids give the built-in results, and a
// missing one stops the run naming it.
TEST_F(BatchProgram, SlovakGridFilesGiveTheBuiltInResults)
{
    Write("etrs89.txt",
          "lat;lon;h\n48.1486;17.1077;200\n49.85;19.0;300\n48.9;22.9;200\n47.3;18.0;100\n");
    const std::string grids = std::string(" --grids '") + PREPOCET_GRID_FOLDER + "'";
    for (const std::string method : {"jtsk03", "gku"}) {
        EXPECT_EQ(Shell("--method " + method + " etrs89.txt > built-in.txt 2> /dev/null"), 1);
        EXPECT_EQ(Shell("--method " + method + grids + " etrs89.txt > files.txt 2> /dev/null"), 1);
        EXPECT_EQ(Read("files.txt"), Read("built-in.txt")) << method;
    }
    EXPECT_EQ(Shell("--method gku --grids nowhere etrs89.txt 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: the grid file 'nowhere/sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif' "
              "was not found (GKÚ's grids for --method jtsk03 and gku; give their folder with "
              "--grids)\n");
}

// The grids built into the program and the GeoTIFF files read with
// --grids give the same bytes, both ways, for points inside the grids and
// beyond them.
TEST_F(BatchProgram, GridFilesGiveTheBuiltInResults)
{
    Write("etrs89.txt",
          "lat;lon;h\n49.99330684;13.99662667;922.21\n50.76;15.05;400\n"
          "48.85;17.1;180\n49.6;18.3;700\n48.21;16.37;300\n51.5;12.0;90\n");
    Write("sjtsk.txt",
          "x;y;H\n1049151.311;774386.414;876.563\n1150000;520000;200\n"
          "1200000;430000;300\n");
    const std::string grids = std::string(" --grids '") + PREPOCET_GRID_FOLDER + "'";
    EXPECT_EQ(Shell("--method cuzk etrs89.txt > built-in.txt 2> /dev/null"), 1);
    EXPECT_EQ(Shell("--method cuzk" + grids + " etrs89.txt > files.txt 2> /dev/null"), 1);
    EXPECT_EQ(Read("files.txt"), Read("built-in.txt"));
    EXPECT_NE(Read("built-in.txt").find(";1049151.311;774386.414;876.563;\n"), std::string::npos);
    EXPECT_EQ(Shell("--method cuzk -i sjtsk.txt > built-in.txt 2> /dev/null"), 1);
    EXPECT_EQ(Shell("--method cuzk -i" + grids + " sjtsk.txt > files.txt 2> /dev/null"), 1);
    EXPECT_EQ(Read("files.txt"), Read("built-in.txt"));
    EXPECT_NE(Read("built-in.txt").find(";49.993306"), std::string::npos);
}

TEST_F(BatchProgram, MissingGridsStopTheRunAndLeaveTheOutput)
{
    Write("in.txt", "50 14 300\n");
    Write("out.txt", "kept\n");
    EXPECT_EQ(Shell("--method cuzk --grids nowhere -o out.txt in.txt 2> err.txt"), 2);
    EXPECT_EQ(Read("out.txt"), "kept\n");
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: the grid file 'nowhere/cz_cuzk_table_-y-x_3_v1710.tif' was not "
              "found (ČÚZK's grids for --method cuzk; give their folder with --grids)\n");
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
                              "point division by zero)\n"))
            << out;
}

// The inputs that once gave wrong numbers, lost data or misleading
// messages, each with the output line or message it must give now.
struct InputCase
{
    const char *name;
    std::string arguments;
    std::string input;
    int status;
    std::string expectedLine; // found whole in the output; on standard error for status 2
};

void PrintTo(const InputCase &c, std::ostream *os)
{
    *os << c.name;
}

class BatchInput : public BatchProgram, public testing::WithParamInterface<InputCase>
{
};

TEST_P(BatchInput, GivesItsLineOrReason)
{
    const InputCase &c = GetParam();
    Write("in.txt", c.input);
    EXPECT_EQ(Shell(c.arguments + " in.txt > out.txt 2> err.txt"), c.status) << Read("err.txt");
    const std::string text = Read(c.status == 2 ? "err.txt" : "out.txt");
    EXPECT_NE(text.find(c.expectedLine), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
        Inputs, BatchInput,
        testing::Values(
                // Degrees, minutes and seconds between blanks: read as such or
                // refused, never re-read as decimal degrees.
                InputCase {"SecondsOverSixty", "", "50 5 61 N 14 25 0 E 300\n", 1,
                           "50 5 61 N 14 25 0 E 300      latitude '50 5 61 N' has minutes or "
                           "seconds of 60 or more\n"},
                InputCase {"SixtyMinutes", "", "50 60 0 N 14 25 0 E\n", 1,
                           "latitude '50 60 0 N' has minutes or seconds of 60 or more\n"},
                InputCase {"LatitudeLetterOnLongitude", "", "50 5 0 N 14 25 0 N 300\n", 1,
                           "longitude '14 25 0 N' needs E or W\n"},
                InputCase {"NegativeMinutes", "", "50 -5 0 N 14 25 0 E\n", 1,
                           "latitude '50 -5 0 N' is not an angle\n"},
                InputCase {"DecimalMinutesBeforeSeconds", "", "50 5.5 0 N 14 25 0 E\n", 1,
                           "latitude '50 5.5 0 N' is not an angle\n"},
                InputCase {"LetterMissing", "", "50 5 0 14 25 0 E\n", 1,
                           "latitude '50 5 0 14 25 0 E' is not an angle\n"},
                InputCase {"SecondsThatRoundToSixty", "", "50°5'59.99999999999999999999\"N;14\n", 1,
                           "they round to 60\n"},
                // A line short of the header's columns fails, as a column
                // lost moves a value into another's place.
                InputCase {"ColumnMissing", "", "lat;lon;h\n50.1;14.2;300\n50.1;14.2\n", 1,
                           "\n50.1;14.2;;;;;;;the line has 2 columns where the header has 3\n"},
                // Degrees, minutes and seconds between blanks with a letter
                // missing, and blank-separated numbers no header names, are
                // never read as decimal degrees and heights.
                InputCase {"LongitudeLetterMissing", "", "50 5 0 N 14 25 0 300\n", 1,
                           "latitude '50 5 0 N' and longitude '14' are not written alike: is a "
                           "part or a hemisphere letter missing?\n"},
                InputCase {"SixNumbersWithoutLetters", "", "50 20 30 14 25 40\n", 1,
                           "the line has 6 columns and no header names them: name them in a "
                           "first line (lat lon h and names for the others) or give --columns\n"},
                InputCase {"FourNumbersWithoutHeader", "", "49 12 16 30\n", 1,
                           "the line has 4 columns and no header names them"},
                // Only a column the header names as a height is one.
                InputCase {"ThirdColumnNamedAsAPointNumber", "",
                           "lat;lon;cislo\n50.08;14.42;1001\n", 0,
                           "\n50.08;14.42;1001;50.080780900;14.421091402;;"},
                InputCase {"DateBeforeTheHeight", "", "lat lon date h\n50.1 14.2 2024-05-01 300\n",
                           0, "\n50.1 14.2 2024-05-01 300 50.100790322 14.201061733 254.800 "},
                InputCase {"PointNumberInCzechCapitals", "",
                           "\xC4\x8C\xC3\x8DSLO;\xC5\xA0\xC3\x8D\xC5\x98KA;D\xC3\x89LKA;"
                           "ELIPSOIDICK\xC3\x81 V\xC3\x9D\xC5\xA0KA\n1001;50.1;14.2;300\n",
                           0, "\n1001;50.1;14.2;300;50.100790322;14.201061733;254.800;"},
                // The program's own output read again takes its input columns.
                InputCase {"OwnOutputReadAgain", "",
                           "wgs84_lat;wgs84_lon;bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;"
                           "y_west_m;error\n50.1;14.2;50.100790355;14.201061770;-45.199;"
                           "1039450.856;758297.227;\n",
                           0, "758297.227;;50.100790355;14.201061770;;1039450.856;758297.227;\n"},
                // A first line that could be data is data, failing if it does
                // not read; the point on the next line is kept.
                InputCase {"ColonsInTheFirstLine", "", "50:05:00;14:25:00\n50.1;14.2\n", 1,
                           "50:05:00;14:25:00;;;;;;latitude '50:05:00' is not an angle\n"
                           "50.1;14.2;50.100790355;14.201061770;;1039450.856;758297.227;\n"},
                InputCase {"UnitLettersInTheFirstLine", "", "50d05m00s N;14d25m00s E\n50.1;14.2\n",
                           1, "latitude '50d05m00s N' is not an angle\n50.1;14.2;50.100790355;"},
                InputCase {"AcuteAccentsAsMarks", "",
                           "50\xC2\xB0"
                           "5\xC2\xB4"
                           "0\xC2\xB4\xC2\xB4N;"
                           "14\xC2\xB0"
                           "25\xC2\xB4"
                           "0\xC2\xB4\xC2\xB4"
                           "E;300\n50.1;14.2;300\n",
                           0, ";50.084114699;14.417757819;254.916;1043423.475;743197.584;\n50.1;"},
                InputCase {"MetresWithUnitsInTheFirstLine", "--inverse",
                           "1043423m;743197m\n1043423.475;743197.584\n", 1,
                           "1043423m;743197m;;;;X '1043423m' is not a number\n1043423.475;"
                           "743197.584;50.08333"},
                // Commas between columns: decimal commas only in double quotes,
                // and a quoted name may hold a comma.
                InputCase {"DecimalCommasBetweenCommas", "", "49,15,14,25\n", 1,
                           "49,15,14,25,,,,,,the line has 4 columns and no header names them"},
                InputCase {"QuotedDecimalCommas", "", "\"49,9\",\"15,2\"\n", 0,
                           "\"49,9\",\"15,2\",49.900734158,15.201187196,,1071006.513,"
                           "690192.506,\n"},
                InputCase {"QuotedNameWithAComma", "",
                           "name,lat,lon\n\"Praha, Hrad\",50.09,14.40\n", 0,
                           "\"Praha, Hrad\",50.09,14.40,50.090782720,14.401089352,,"},
                // Mistyped values are data that fail, not a header.
                InputCase {"DataLikeAHeader", "", "n50.1;e14.2\n", 1,
                           "\nn50.1;e14.2;;;;;;latitude 'n50.1' is not an angle\n"},
                InputCase {"CarriageReturnsAlone", "", "50.1;14.2\r50.2;14.3\r", 0,
                           ";758297.227;\r50.2;14.3;"},
                InputCase {"InverseConePole", "--inverse", "0 0\n", 1,
                           "0 0    the point is outside what the projection covers (Floating "
                           "point division by zero)\n"},
                InputCase {"InverseBeyondTheEllipsoid", "--inverse", "1e6 1e6 -6.4e6\n", 1,
                           "1e6 1e6 -6.4e6    the point is outside what the projection covers "
                           "(Invalid floating point operation)\n"},
                InputCase {"SwappedLatitudeAndLongitude", "", "14.2;50.1\n", 1,
                           "14.2;50.1;;;;;;outside the S-JTSK area: latitude and longitude "
                           "swapped?\n"},
                InputCase {"AnyPointAllowed", "--any-point", "40;14\n", 0,
                           "40;14;39.999635549;14.000393445;;2152833.317;930754.520;\n"},
                InputCase {"InverseInTheWrongForm", "--inverse", "-743197.584 -1043423.475\n", 1,
                           "are outside the projection (X is a positive southing)\n"},
                InputCase {"InverseEpsg5514", "--inverse --axes epsg5514",
                           "-743197.584 -1043423.475 254.916\n", 0,
                           "-743197.584 -1043423.475 254.916 50.083333336 14.416666659 300.000 \n"},
                InputCase {"ForwardCzechList", "--axes czech", "cislo;lat;lon\n7;50.1;14.2\n", 0,
                           "cislo;lat;lon;bessel_lat_deg;bessel_lon_deg;bessel_h_m;y_west_m;"
                           "x_south_m;error\n7;50.1;14.2;50.100790355;14.201061770;;"
                           "758297.227;1039450.856;\n"},
                // A height's kind is never guessed. Names that do not say it
                // stop the input, as do heights the method cannot take.
                InputCase {"EleIsNotSaid", "--method cuzk", "lat,lon,ele\n50.08,14.41,300\n", 2,
                           "'in.txt': column 3 'ele' does not say which height it holds: say it "
                           "with --heights ellipsoidal (on the ellipsoid), --heights bpv (Baltic "
                           "normal heights, above sea level) or --heights none (not a height to "
                           "use)\n"},
                InputCase {"ElevationIsNotSaid", "", "lat,lon,elevation\n50.08,14.41,300\n", 2,
                           "column 3 'elevation' does not say"},
                InputCase {"LowerCaseZIsNotSaid", "", "lat,lon,z\n50.08,14.41,300\n", 2,
                           "column 3 'z' does not say"},
                InputCase {"CapitalZIsNotSaid", "", "lat,lon,Z\n50.08,14.41,300\n", 2,
                           "column 3 'Z' does not say"},
                InputCase {"MslIsNotSaid", "", "lat,lon,msl\n50.08,14.41,300\n", 2,
                           "column 3 'msl' does not say"},
                InputCase {"SeaLevelInCzechIsNotSaid", "",
                           "lat,lon,nadmo\xC5\x99sk\xC3\xA1 v\xC3\xBD\xC5\xA1ka\n50.08,14.41,300\n",
                           2,
                           "column 3 'nadmo\xC5\x99sk\xC3\xA1 v\xC3\xBD\xC5\xA1ka' does not say"},
                InputCase {"AltitudeIsNotSaid", "--method cuzk",
                           "lat,lon,altitude\n50.08,14.41,300\n", 2,
                           "column 3 'altitude' does not say"},
                InputCase {"AltIsNotSaid", "", "lat,lon,alt\n50.08,14.41,300\n", 2,
                           "column 3 'alt' does not say"},
                InputCase {"HeightIsNotSaid", "", "lat,lon,height\n50.08,14.41,300\n", 2,
                           "column 3 'height' does not say"},
                InputCase {"VyskaIsNotSaid", "", "lat,lon,v\xC3\xBD\xC5\xA1ka\n50.08,14.41,300\n",
                           2, "column 3 'v\xC3\xBD\xC5\xA1ka' does not say"},
                InputCase {"HaeIsEllipsoidal", "--method cuzk", "lat,lon,hae\n50.08,14.41,300\n", 0,
                           "\n50.08,14.41,300,1043725.583,743720.685,255.082,\n"},
                InputCase {"EleSaidEllipsoidal", "--method cuzk --heights ellipsoidal",
                           "lat,lon,ele\n50.08,14.41,300\n", 0,
                           "\n50.08,14.41,300,1043725.583,743720.685,255.082,\n"},
                // A Bpv height forward: the ellipsoidal height is the Bpv
                // height and the geoid's at the point, and is the result.
                InputCase {"CapitalHIsBpv", "--method cuzk", "lat,lon,H\n50.08,14.41,300\n", 0,
                           "lat,lon,H,x_south_m,y_west_m,etrs89_h_m,error\n"
                           "50.08,14.41,300,1043725.584,743720.685,344.918,\n"},
                InputCase {"EleSaidBpv", "--method cuzk --heights bpv",
                           "lat,lon,ele\n50.08,14.41,300\n", 0,
                           "\n50.08,14.41,300,1043725.584,743720.685,344.918,\n"},
                InputCase {"BpvOfCuzksExample", "--method cuzk --columns 1,2,3:bpv",
                           "49.99330684 13.99662667 876.563\n", 0,
                           "etrs89_lat etrs89_lon bpv_h_m x_south_m y_west_m etrs89_h_m error\n"
                           "49.99330684 13.99662667 876.563 1049151.311 774386.414 922.210 \n"},
                InputCase {"BpvThroughTheQuasigeoid", "--method jtsk03 --axes epsg5514",
                           "lat;lon;H_bpv\n48.1486;17.1077;156.111\n", 0,
                           "\n48.1486;17.1077;156.111;-573686.608;-1280322.127;200.000;\n"},
                InputCase {"BpvOutsideTheGeoid", "--method cuzk", "lat;lon;H\n48.21;16.37;300\n", 1,
                           "\n48.21;16.37;300;;;;outside the CR-2005 geoid model\n"},
                InputCase {"BpvForTheDefaultMethod", "", "lat,lon,H\n50.08,14.41,300\n", 2,
                           "'in.txt': column 3 'H' holds Baltic normal heights (Bpv), which the "
                           "default method cannot use, as it has no geoid: give --method cuzk, "
                           "jtsk03 or gku, or --heights none to convert without heights\n"},
                InputCase {"EleSaidNone", "--method cuzk --heights none",
                           "lat,lon,ele\n50.08,14.41,300\n", 0,
                           "lat,lon,ele,x_south_m,y_west_m,bpv_h_m,error\n"
                           "50.08,14.41,300,1043725.580,743720.681,,\n"},
                // No height column: no height result.
                InputCase {"NoHeightNationally", "--method cuzk", "lat,lon\n50.08,14.41\n", 0,
                           "\n50.08,14.41,1043725.580,743720.681,,\n"},
                InputCase {"NoHeightInverse", "-i --method cuzk", "x;y\n1043423.475;743197.584\n",
                           0, "\n1043423.475;743197.584;50.083332576;14.416664902;;\n"},
                // Inverse: the default method takes Bessel heights, the
                // national ones Bpv.
                InputCase {"InverseBesselForANationalMethod", "-i --method cuzk",
                           "x y h\n1043423.475 743197.584 300\n", 2,
                           "'in.txt': column 3 'h' holds heights on the Bessel ellipsoid, and the "
                           "national methods take Baltic normal heights (Bpv): give --heights bpv "
                           "if the column holds those, or --heights none to convert without "
                           "heights\n"},
                InputCase {
                        "InverseBpvForTheDefaultMethod", "-i --axes czech",
                        "cislo Y X H\n1001 743197.584 1043423.475 254.916\n", 2,
                        "column 4 'H' holds Baltic normal heights (Bpv), which the default method"},
                InputCase {"InverseOwnNationalOutput", "-i --method cuzk",
                           "etrs89_lat;etrs89_lon;etrs89_h_m;x_south_m;y_west_m;bpv_h_m;error\n"
                           "49.99330684;13.99662667;922.21;1049151.311;774386.414;876.563;\n",
                           0, ";876.563;;49.993306841;13.996626670;922.210;\n"},
                // Every tab ends a column: an empty one between two tabs is
                // not skipped, so no value moves into its place.
                InputCase {"EmptyColumnBetweenTabs", "", "50.08\t14.41\t\t1001\n", 1,
                           "50.08\t14.41\t\t1001\t\t\t\t\t\tthe line has 4 columns and no "
                           "header names them"},
                InputCase {"EmptyColumnBetweenTabsUnderAHeader", "",
                           "lat\tlon\th\n50.08\t14.41\t\t1001\n", 1,
                           "\tthe line has 4 columns where the header has 3\n"}),
        [](const testing::TestParamInfo<InputCase> &row) { return row.param.name; });

// Names that stand for the program's own standard output, which the shell
// may have opened for appending: written in place, never replaced.
class OwnOutputName : public BatchProgram, public testing::WithParamInterface<const char *>
{
};

TEST_P(OwnOutputName, AddsToTheFileTheShellOpened)
{
    Write("log.txt", "start\n");
    Write("in.txt", "50;14\n");
    EXPECT_EQ(Shell(std::string("-o ") + GetParam() + " in.txt >> log.txt 2> /dev/null"), 0);
    const std::string log = Read("log.txt");
    EXPECT_TRUE(log.starts_with("start\nwgs84_lat;wgs84_lon;")) << log;
    EXPECT_TRUE(log.ends_with(";1048448.838;774041.393;\n")) << log;
}

INSTANTIATE_TEST_SUITE_P(Names, OwnOutputName,
                         testing::Values("/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"));

// A signal that ends the run while --output is written leaves the user's
// file as it was and nothing else beside it. SIGKILL cannot be handled:
// the output must be a file without a name until it is complete, which
// Linux makes where the file system can (O_TMPFILE).
class EndingSignal : public BatchProgram, public testing::WithParamInterface<int>
{
};

// Whether the program has its output file open: a file in the test's
// directory among its descriptors, with a name or without.
bool HoldsAFileIn(pid_t process, const fs::path &directory)
{
    std::error_code error;
    for (const auto &entry :
         fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.string().starts_with(directory.string() + "/"))
            return true;
    }
    return false;
}

TEST_P(EndingSignal, LeavesOnlyTheUsersFile)
{
    if (GetParam() == SIGKILL && !MakesUnnamedFiles(File("")))
        GTEST_SKIP() << "the file system makes no unnamed files";
    Write("out.csv", "the user's own file\n");
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const std::string output = File("out.csv").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child starts with the signals as a shell in the foreground
        // would leave them.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, SIG_DFL);
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        ::execl(PREPOCET_BATCH_PROGRAM, PREPOCET_BATCH_PROGRAM, "-o", output.c_str(),
                static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    ::close(input[0]);
    // Half a line, so the run waits for more with its output file open.
    ASSERT_EQ(::write(input[1], "50;14\n50", 8), 8);
    // The program opens its output before it reads; this waits for that,
    // not for an amount of time, unless the program has ended.
    int status = 0;
    pid_t ended = 0;
    while (!HoldsAFileIn(child, File("").parent_path()) &&
           (ended = ::waitpid(child, &status, WNOHANG)) == 0)
        std::this_thread::yield();
    ASSERT_EQ(ended, 0) << "the program ended early with status " << status;
    ASSERT_EQ(::kill(child, GetParam()), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(input[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(File("")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> {"out.csv"});
    EXPECT_EQ(Read("out.csv"), "the user's own file\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const testing::TestParamInfo<int> &row) {
                             return std::string(row.param == SIGINT            ? "Interrupt"
                                                        : row.param == SIGTERM ? "Terminate"
                                                        : row.param == SIGHUP  ? "HangUp"
                                                                               : "Kill");
                         });

// A full disk is named as such, for standard output as for a named device.
TEST_F(BatchProgram, SaysWhyItCannotWrite)
{
    Write("in.txt", "50;14\n");
    EXPECT_EQ(Shell("in.txt > /dev/full 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(Shell("in.txt -o /dev/full 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: cannot write to '/dev/full': No space left on device\n");
}

TEST_F(BatchProgram, ExitsWithTwoForAFileError)
{
    Write("out.csv", "kept\n");
    EXPECT_EQ(Shell("missing.csv -o out.csv 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: cannot open 'missing.csv': No such file or directory\n");
    EXPECT_EQ(Read("out.csv"), "kept\n");
}

// Inputs are opened one at a time: more of them than the program may have
// descriptors open convert; a later one that cannot be opened still stops
// the run before anything is written.
TEST_F(BatchProgram, ConvertsMoreInputsThanItMayOpenAtOnce)
{
    constexpr int kDescriptors = 32;
    constexpr int kInputs = 100;
    std::string names;
    for (int i = 0; i < kInputs; ++i) {
        const std::string name = "in" + std::to_string(i) + ".csv";
        Write(name, "lat;lon\n50;14\n");
        names += name + " ";
    }
    const std::string limit = "-n " + std::to_string(kDescriptors);
    EXPECT_EQ(ShellUnderLimit(limit, names + "-o out.csv 2> err.txt"), 0) << Read("err.txt");
    const std::string out = Read("out.csv");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), kInputs + 1);
    EXPECT_TRUE(Read("err.txt").starts_with("prepocet-batch: 100 lines converted, 0 failed"))
            << Read("err.txt");

    EXPECT_EQ(ShellUnderLimit(limit, names + "missing.csv > out.txt 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: cannot open 'missing.csv': No such file or directory\n");
    EXPECT_EQ(Read("out.txt"), "");
}

// An input whose columns no header or shape names, or that is not text of
// one byte a character, stops the run before the output is replaced.
TEST_F(BatchProgram, StopsAtALayoutItCannotRead)
{
    Write("out.csv", "kept\n");
    Write("xy.csv", "x;y;z\n50.1;14.2;300\n");
    EXPECT_EQ(Shell("xy.csv -o out.csv 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: 'xy.csv': the header names no latitude column (lat, latitude, "
              "sirka, ...); name it, or give the columns with --columns\n");
    Write("utf16.txt",
          std::string("\xFF\xFE"
                      "5\0"
                      "0\0;\0"
                      "1\0"
                      "4\0\n\0",
                      14));
    EXPECT_EQ(Shell("utf16.txt -o out.csv 2> err.txt"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: 'utf16.txt': it is UTF-16 text, not text of one byte a character; "
              "save it as UTF-8 or Windows-1250\n");
    EXPECT_EQ(Read("out.csv"), "kept\n");
}

// --- In Czech -------------------------------------------------------------

// The variables a Czech user has set, as the shell's command line sets them.
const std::string kCzech = "LANGUAGE=cs LANG=cs_CZ.UTF-8";

// The C library's reason for an error in Czech, as the program quotes it
// (in English where the system has no Czech texts for its reasons).
std::string CzechReason(int error)
{
    const locale_t czech = ::newlocale(LC_ALL_MASK, "cs_CZ.UTF-8", locale_t(nullptr));
    if (czech == locale_t(nullptr))
        return "(no cs_CZ.UTF-8 locale)";
    const std::string reason = ::strerror_l(error, czech);
    ::freelocale(czech);
    return reason;
}

// Each kind of failure, with its text in Czech: in the failing line's
// error column, or in the message on standard error.
struct CzechCase
{
    const char *name;
    std::string arguments;
    std::string input;
    int status;
    bool onStandardError;
    std::string expected; // found whole in the output or on standard error
};

void PrintTo(const CzechCase &c, std::ostream *os)
{
    *os << c.name;
}

class CzechInput : public BatchProgram, public testing::WithParamInterface<CzechCase>
{
};

TEST_P(CzechInput, SaysWhyInCzech)
{
    const CzechCase &c = GetParam();
    Write("in.txt", c.input);
    EXPECT_EQ(Shell(c.arguments + " in.txt > out.txt 2> err.txt", kCzech), c.status)
            << Read("err.txt");
    const std::string text = Read(c.onStandardError ? "err.txt" : "out.txt");
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
        Failures, CzechInput,
        testing::Values(
                // The angles' problems.
                CzechCase {"NotAnAngle", "", "50 -5 0 N 14 25 0 E\n", 1, false,
                           "50 -5 0 N 14 25 0 E      šířka '50 -5 0 N' není úhel\n"},
                CzechCase {"LongitudeNotAnAngle", "", "50.1;abc\n", 1, false,
                           "50.1;abc;;;;;;délka 'abc' není úhel\n"},
                CzechCase {"LatitudeWithE", "", "50E;14\n", 1, false,
                           ";šířka '50E' musí mít N nebo S\n"},
                CzechCase {"LongitudeWithN", "", "50 5 0 N 14 25 0 N 300\n", 1, false,
                           " délka '14 25 0 N' musí mít E nebo W\n"},
                CzechCase {"SecondsOverSixty", "", "50 5 61 N 14 25 0 E 300\n", 1, false,
                           " šířka '50 5 61 N' má minuty nebo vteřiny 60 a více\n"},
                CzechCase {"MinutesOverSixty", "", "50;14 60 E\n", 1, false,
                           ";délka '14 60 E' má minuty nebo vteřiny 60 a více\n"},
                CzechCase {"SecondsThatRoundToSixty", "", "50°5'59.99999999999999999999\"N;14\n", 1,
                           false,
                           ";šířka '50°5'59.99999999999999999999\"N' má v minutách nebo "
                           "vteřinách příliš mnoho číslic: zaokrouhlí se na 60\n"},
                CzechCase {"LatitudeBeyondNinety", "", "91;14\n", 1, false,
                           ";šířka '91' přesahuje 90 stupňů\n"},
                CzechCase {"LongitudeBeyondHundredEighty", "", "50;181\n", 1, false,
                           ";délka '181' přesahuje 180 stupňů\n"},
                CzechCase {"NotWrittenAlike", "", "50 5 0 N 14 25 0 300\n", 1, false,
                           " šířka '50 5 0 N' a délka '14' nejsou zapsány stejně: nechybí část "
                           "nebo písmeno polokoule?\n"},
                // Numbers.
                CzechCase {"XNotANumber", "--inverse", "1043423m;743197m\n", 1, false,
                           ";X '1043423m' není číslo\n"},
                CzechCase {"EastingNotANumber", "--inverse --axes epsg5514", "abc -1043423\n", 1,
                           false, " východní souřadnice 'abc' není číslo\n"},
                CzechCase {"HeightNotANumber", "", "50;14;abc\n", 1, false,
                           ";výška 'abc' není číslo\n"},
                CzechCase {"HeightOutOfRange", "", "50;14;1e400\n", 1, false,
                           ";výška '1e400' je mimo rozsah\n"},
                CzechCase {"EmptyHeight", "", "lat;lon;h\n50.1;14.2;\n", 1, false,
                           ";výška je prázdná (pro výšku 0 napište 0)\n"},
                CzechCase {"NoHeight", "--columns 1,2,3", "50;14\n", 1, false,
                           ";řádek musí mít výšku\n"},
                CzechCase {"NoLatitude", "", "lat;lon\n;14\n", 1, false,
                           ";řádek musí mít šířku i délku\n"},
                CzechCase {"NoX", "--inverse", "x;y\n;743197\n", 1, false,
                           ";řádek musí mít X i Y\n"},
                // Columns: the three plural forms of their count.
                CzechCase {"OneColumnOfTwo", "", "50 14\n50\n", 1, false,
                           "řádek má 1 sloupec a první řádek 2\n"},
                CzechCase {"TwoColumnsOfThree", "", "lat;lon;h\n50.1;14.2;300\n50.1;14.2\n", 1,
                           false, ";řádek má 2 sloupce a záhlaví 3\n"},
                CzechCase {"SixColumnsOfThree", "", "50.1;14.2;300\n50.1;14.2;300;1;2;3\n", 1,
                           false, ";řádek má 6 sloupců a první řádek 3\n"},
                CzechCase {"FourUnnamedColumns", "", "49 12 16 30\n", 1, false,
                           " řádek má 4 sloupce a žádné záhlaví je nepojmenovává: pojmenujte je v "
                           "prvním řádku (lat lon h a jména ostatních) nebo zadejte --columns\n"},
                CzechCase {"SixUnnamedColumns", "", "50 20 30 14 25 40\n", 1, false,
                           " řádek má 6 sloupců a žádné záhlaví je nepojmenovává"},
                CzechCase {"UnnamedColumnsSplitAtCommas", "", "49,15,14,25\n", 1, false,
                           ",řádek má 4 sloupce a žádné záhlaví je nepojmenovává: pojmenujte je v "
                           "prvním řádku (lat lon h a jména ostatních) nebo zadejte --columns "
                           "(desetinnou čárku ve sloupcích dělených čárkami dejte do uvozovek)\n"},
                // Where the point lies.
                CzechCase {"OutsideTheArea", "", "14.2;50.1\n", 1, false,
                           "14.2;50.1;;;;;;mimo území S-JTSK: nejsou zaměněné šířka a délka?\n"},
                CzechCase {"OutsideTheAreaInverse", "--inverse", "743197.584 1043423.475\n", 1,
                           false,
                           " mimo území S-JTSK: nejsou X a Y zaměněné nebo v jiném tvaru os?\n"},
                CzechCase {"OutsideTheAreaEpsg5514", "--inverse --axes epsg5514",
                           "-1043423.475 -743197.584\n", 1, false,
                           " mimo území S-JTSK: nejsou východní a severní souřadnice zaměněné "
                           "nebo v jiném tvaru os?\n"},
                CzechCase {"OutsideTheProjection", "--inverse", "-743197.584 -1043423.475\n", 1,
                           false,
                           " X '-743197.584' a Y '-1043423.475' leží mimo zobrazení (X je kladné "
                           "a míří k jihu)\n"},
                CzechCase {"ConePole", "--inverse", "0 0\n", 1, false,
                           "0 0    bod leží mimo dosah zobrazení (dělení nulou v pohyblivé řádové "
                           "čárce)\n"},
                CzechCase {"BeyondTheEllipsoid", "--inverse", "1e6 1e6 -6.4e6\n", 1, false,
                           " bod leží mimo dosah zobrazení (neplatná operace v pohyblivé řádové "
                           "čárce)\n"},
                CzechCase {"OutsideTheGeoid", "--method cuzk", "48.21;16.37;300\n", 1, false,
                           "48.21;16.37;300;;;;mimo model kvazigeoidu CR-2005\n"},
                CzechCase {"LineTooLong", "", "50;14\n" + std::string(1048577, '5') + "\n", 1,
                           false, ";řádek je delší než 1048576 bajtů: nebyl přečten\n"},
                // The input's layout and the command line, on standard error.
                CzechCase {"HeaderWithoutLatitude", "", "x;y;z\n50.1;14.2;300\n", 2, true,
                           "prepocet-batch: 'in.txt': záhlaví nejmenuje sloupec šířky (lat, "
                           "latitude, sirka, ...); pojmenujte ho, nebo zadejte sloupce volbou "
                           "--columns\n"},
                CzechCase {"HeaderOfAnotherForm", "--inverse",
                           "easting;northing\n-743197;-1043423\n", 2, true,
                           "záhlaví nejmenuje sloupec X (x, x_south_m, ...); jména v záhlaví "
                           "odpovídají volbě --axes epsg5514; pojmenujte ho, nebo zadejte sloupce "
                           "volbou "
                           "--columns\n"},
                CzechCase {"HeaderWithTwoLatitudes", "", "lat;sirka;lon\n50;50;14\n", 2, true,
                           "prepocet-batch: 'in.txt': záhlaví jmenuje dva sloupce šířky, 'lat' a "
                           "'sirka'\n"},
                CzechCase {"Utf16", "",
                           std::string("\xFF\xFE"
                                       "5\0"
                                       "0\0;\0"
                                       "1\0"
                                       "4\0\n\0",
                                       14),
                           2, true,
                           "prepocet-batch: 'in.txt': je to text v UTF-16, ne text s jedním "
                           "bajtem na znak; uložte ho jako UTF-8 nebo Windows-1250\n"},
                CzechCase {"DecimalCommasBetweenCommas", "--decimal comma", "50.1,14.2\n", 2, true,
                           "prepocet-batch: 'in.txt' má sloupce oddělené čárkami: do výsledků z "
                           "něj nelze psát desetinné čárky\n"},
                CzechCase {"UnknownAxes", "--axes yx-swapped", "50;14\n", 2, true,
                           "prepocet-batch: --axes přijímá epsg5514, epsg5513 nebo czech, ne "
                           "'yx-swapped'\nNápovědu vypíše 'prepocet-batch --help'.\n"},
                // Heights whose kind nothing says, or that the method
                // cannot take.
                CzechCase {"HeightNotSaid", "", "lat;lon;ele\n50;14;300\n", 2, true,
                           "prepocet-batch: 'in.txt': ze sloupce 3 'ele' nelze poznat, jakou výšku "
                           "obsahuje: určete ji volbou --heights ellipsoidal (výšky na "
                           "elipsoidu), --heights bpv (normální výšky Bpv, nad mořem) nebo "
                           "--heights none (sloupec se jako výška nepoužije)\n"},
                CzechCase {"BpvForTheDefaultMethod", "", "lat;lon;H\n50;14;300\n", 2, true,
                           "prepocet-batch: 'in.txt': sloupec 3 'H' obsahuje normální výšky Bpv, "
                           "které výchozí metoda bez kvazigeoidu použít nemůže: zadejte "
                           "--method cuzk, jtsk03 nebo gku, nebo pro převod bez výšek "
                           "--heights none\n"},
                CzechCase {"BesselForANationalMethod", "-i --method cuzk --heights ellipsoidal",
                           "1043423 743197 300\n", 2, true,
                           "prepocet-batch: 'in.txt': sloupec 3 obsahuje výšky na Besselově "},
                CzechCase {"UnknownHeights", "--heights geoid", "50;14\n", 2, true,
                           "prepocet-batch: --heights přijímá ellipsoidal, bpv nebo none, ne "
                           "'geoid'\n"},
                CzechCase {"HeightsKindWithoutItsColumn", "--columns 1,2:bpv", "50;14\n", 2, true,
                           "prepocet-batch: --columns v '1,2:bpv' uvádí druh výšky bez jejího "
                           "sloupce\n"},
                CzechCase {"HeightsTwice", "--heights bpv --columns 1,2,3:none", "50;14\n", 2, true,
                           "prepocet-batch: volba --heights je zadána dvakrát\n"},
                CzechCase {"OptionTwice", "--dms --method cuzk --method helmert", "50;14\n", 2,
                           true, "prepocet-batch: volba --method je zadána dvakrát\n"},
                CzechCase {"MissingGrids", "--method cuzk --grids nikde", "50;14\n", 2, true,
                           "prepocet-batch: soubor mřížky 'nikde/cz_cuzk_table_-y-x_3_v1710.tif' "
                           "nebyl nalezen (mřížky ČÚZK pro --method cuzk; jejich složku zadejte "
                           "volbou --grids)\n"},
                // The summary: the three forms of the count of lines, failed
                // lines named, blank lines, and the method.
                CzechCase {"OneLine", "", "50;14\n", 0, true,
                           "prepocet-batch: převeden 1 řádek, 0 se nepodařilo převést, 0,"},
                CzechCase {"ThreeLines", "", "50;14\n50.1;14.1\n50.2;14.2\n", 0, true,
                           "prepocet-batch: převedeny 3 řádky, 0 se nepodařilo převést, 0,"},
                CzechCase {"FiveLinesTwoFailed", "",
                           "50;14\nabc;14\n50.1;14.1\n\n91;14\n50.2;14.2\n50.3;14.3\n50.4;14.4\n",
                           1, true,
                           "prepocet-batch: převedeno 5 řádků, 2 se nepodařilo převést (řádky 2, "
                           "5), 1 prázdný zkopírován, 0,"},
                CzechCase {"OneFailed", "", "50;14\nabc;14\n\n\n", 1, true,
                           "prepocet-batch: převeden 1 řádek, 1 se nepodařilo převést (řádek 2), "
                           "2 prázdné zkopírovány, 0,"},
                CzechCase {"TheMethod", "", "lat;lon;h;cislo;kod\n50;14;300;1;a\n", 0, true,
                           " s\nprepocet-batch: načteno: 1 'lat' zeměpisná šířka, 2 'lon' "
                           "zeměpisná délka, 3 'h' elipsoidická výška; 4, 5 převzaty beze "
                           "změny\nprepocet-batch: převod mezi WGS-84 a S-JTSK sedmiprvkovou "
                           "Helmertovou transformací a Křovákovým zobrazením; přesnost vůči "
                           "národním realizacím S-JTSK asi 1 m v České republice a 3,5–5,5 m "
                           "na Slovensku\n"},
                CzechCase {"TheNationalMethod", "--method cuzk", "50;14\n", 0, true,
                           " s\nprepocet-batch: načteno: 1 zeměpisná šířka, 2 zeměpisná délka\n"
                           "prepocet-batch: bez výšky: výsledky jsou spočteny pro výšku 0, což bod "
                           "posune až o 20 mm na každých 1000 m jeho výšky, a výsledné výšky "
                           "zůstanou prázdné\n"
                           "prepocet-batch: převod mezi ETRS89 a S-JTSK včetně normálních výšek "
                           "Bpv zpřesněnou globální transformací ČÚZK (S-JTSK/05, opravná "
                           "tabulka a kvazigeoid CR-2005); přesnost několik centimetrů\n"}),
        [](const testing::TestParamInfo<CzechCase> &row) { return row.param.name; });

TEST_F(BatchProgram, HelpInCzech)
{
    EXPECT_EQ(Shell("--help > out.txt", "LANG=cs_CZ.UTF-8"), 0);
    const std::string help = Read("out.txt");
    EXPECT_TRUE(
            help.starts_with("Použití: prepocet-batch [VOLBA...] [SOUBOR...]\n\nPřevádí "
                             "souřadnice řádek po řádku mezi WGS-84 a českým systémem S-JTSK\n"))
            << help;
    for (const char *part : {"\nVolby:\n  -i, --inverse          převede rovinné souřadnice S-JTSK "
                             "do WGS-84\n",
                             "      --version          vypíše verzi a skončí\n",
                             "\nNávratový kód:\n  0  všechny řádky se převedly\n  1  některé "
                             "řádky se převést nepodařilo\n  2  chyba v použití nebo v "
                             "souboru\n"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_TRUE(help.ends_with("souboru\n")) << help;
}

TEST_F(BatchProgram, VersionInCzech)
{
    EXPECT_EQ(Shell("--version > out.txt", kCzech), 0);
    EXPECT_EQ(Read("out.txt"),
              "prepocet-batch 1.0\n"
              "Mřížky ČÚZK pro --method cuzk:\n"
              "  opravná tabulka cz_cuzk_table_-y-x_3_v1710.tif, verze 1710 z října 2017\n"
              "  model kvazigeoidu cz_cuzk_CR-2005.tif, verze CR-2005\n"
              "Mřížky GKÚ pro --method jtsk03 a gku:\n"
              "  mřížka posunů do S-JTSK sk_gku_JTSK03_to_JTSK.tif z 21. března 2016 (jen gku)\n"
              "  model kvazigeoidu DVRM05 sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif\n"
              "Licence: MIT; mřížky: CC BY 4.0 (ČÚZK, GKÚ)\n");
}

// The files' errors, with the system's reasons in Czech too.
TEST_F(BatchProgram, FileErrorsInCzech)
{
    EXPECT_EQ(Shell("chybí.csv 2> err.txt", kCzech), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: nelze otevřít 'chybí.csv': " + CzechReason(ENOENT) + "\n");
    fs::create_directory(File("složka"));
    EXPECT_EQ(Shell("složka 2> err.txt", kCzech), 2);
    EXPECT_EQ(Read("err.txt"), "prepocet-batch: nelze číst 'složka': je to složka\n");
    Write("in.txt", "50;14\n");
    EXPECT_EQ(Shell("in.txt > /dev/full 2> err.txt", kCzech), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: nelze zapisovat na standardní výstup: " + CzechReason(ENOSPC) +
                      "\n");
    EXPECT_EQ(Shell("in.txt -o /dev/full 2> err.txt", kCzech), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: nelze zapisovat do '/dev/full': " + CzechReason(ENOSPC) + "\n");
    EXPECT_EQ(Shell("in.txt -o složka 2> err.txt", kCzech), 2);
    EXPECT_EQ(Read("err.txt"), "prepocet-batch: nelze zapsat 'složka': je to složka\n");
}

// Several inputs: one of another layout, and the failed lines of each.
TEST_F(BatchProgram, SeveralInputsInCzech)
{
    Write("a.csv", "lat;lon\n50;14\nabc;14\n");
    Write("b.csv", "lat,lon\n50,14\n");
    Write("c.csv", "lat;lon\n91;14\n50;14\n92;14\n93;14\n");
    EXPECT_EQ(Shell("a.csv b.csv > out.txt 2> err.txt", kCzech), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: 'b.csv' má jiné uspořádání než 'a.csv' (jeho sloupce oddělují "
              "čárky, ne středníky); převeďte je zvlášť\n");
    EXPECT_EQ(Shell("a.csv - c.csv < c.csv > out.txt 2> err.txt", kCzech), 1);
    EXPECT_TRUE(Read("err.txt").starts_with(
            "prepocet-batch: převedeny 3 řádky, 7 se nepodařilo převést ('a.csv': řádek 3; "
            "standardní vstup: "
            "řádky 2, 4, 5; 'c.csv': řádek 2, ...), 0,"))
            << Read("err.txt");
}

// A Windows-1250 file gets its error column in Windows-1250, so that the
// file stays in one encoding; a UTF-8 one in UTF-8.
TEST_F(BatchProgram, ErrorColumnInTheInputsEncoding)
{
    // "ČÍSLO;ŠÍŘKA;DÉLKA" in Windows-1250, then a latitude that does not read.
    Write("cp1250.csv", "\xC8\xCDSLO;\x8A\xCD\xD8KA;D\xC9LKA\n7;abc;14\n");
    EXPECT_EQ(Shell("cp1250.csv > out.txt 2> /dev/null", kCzech), 1);
    EXPECT_NE(Read("out.txt").find("\n7;abc;14;;;;;;\x9A\xED\xF8ka 'abc' nen\xED \xFAhel\n"),
              std::string::npos)
            << Read("out.txt");
    // A line of its own in Windows-1250 in a file that starts in ASCII.
    Write("later.csv", "lat;lon;popis\n50;14;x\nabc;14;\xE8\xED\x73lo\n");
    EXPECT_EQ(Shell("later.csv > out.txt 2> /dev/null", kCzech), 1);
    EXPECT_NE(Read("out.txt").find("\nabc;14;\xE8\xED\x73lo;;;;;;\x9A\xED\xF8ka 'abc' nen\xED "
                                   "\xFAhel\n"),
              std::string::npos)
            << Read("out.txt");
    Write("utf8.csv", "ČÍSLO;ŠÍŘKA;DÉLKA\n7;abc;14\n");
    EXPECT_EQ(Shell("utf8.csv > out.txt 2> /dev/null", kCzech), 1);
    EXPECT_NE(Read("out.txt").find("\n7;abc;14;;;;;;šířka 'abc' není úhel\n"), std::string::npos)
            << Read("out.txt");
}

// A language without a catalogue is English, the system's reasons too, as
// they always were, though the system has them in that language.
TEST_F(BatchProgram, OtherLanguagesAreEnglish)
{
    Write("in.txt", "abc;14\n");
    EXPECT_EQ(Shell("in.txt > out.txt 2> err.txt", "LANGUAGE=de LANG=C.UTF-8"), 1);
    EXPECT_NE(Read("out.txt").find("\nabc;14;;;;;;latitude 'abc' is not an angle\n"),
              std::string::npos);
    EXPECT_TRUE(
            Read("err.txt").starts_with("prepocet-batch: 0 lines converted, 1 failed (line 1)"));
    EXPECT_EQ(Shell("missing.csv 2> err.txt", "LANGUAGE=de LANG=C.UTF-8"), 2);
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: cannot open 'missing.csv': No such file or directory\n");
    // LANGUAGE counts for nothing under the C locale, as gettext has it.
    EXPECT_EQ(Shell("in.txt > out.txt 2> err.txt", "LANGUAGE=cs LC_ALL=C"), 1);
    EXPECT_NE(Read("out.txt").find("latitude 'abc' is not an angle"), std::string::npos);
}

// AddressSanitizer reserves terabytes of address space, so the program it
// builds cannot start under a limit on it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Under any limit on its memory that lets it start, the program converts
// the whole input or says that memory ran out, in the user's language:
// never a crash, and never the system's "std::bad_alloc". Which limits run
// short depends on the system's libraries, so a range of them is tried.
TEST_F(BatchProgram, SaysWhenMemoryRunsOut)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's program cannot start under a memory limit";
    constexpr int kLines = 20000;
    std::string input = "lat;lon\n";
    for (int i = 0; i < kLines; ++i)
        input += "50." + std::to_string(i) + ";14.2\n";
    Write("in.csv", input);
    struct Language
    {
        std::string environment;
        std::string versionStart; // of --version's second line
        std::string message;
        int limitsShort = 0;
    };
    std::vector<Language> languages {
            {"", "ČÚZK's grids", "prepocet-batch: not enough memory to convert the points\n"},
            {kCzech, "Mřížky ČÚZK", "prepocet-batch: na převod bodů není dost paměti\n"}};
    constexpr int kStepKiB = 4 * 1024;
    for (int kib = 2 * kStepKiB; kib <= 32 * kStepKiB; kib += kStepKiB) {
        const std::string limit = "-v " + std::to_string(kib);
        for (Language &language : languages) {
            SCOPED_TRACE(limit + " " + language.environment);
            // Too little to start at all, or to read the language's texts.
            if (ShellUnderLimit(limit, "--version > out.txt 2>&1", language.environment) != 0 ||
                Read("out.txt").find("\n" + language.versionStart) == std::string::npos)
                continue;
            const int status =
                    ShellUnderLimit(limit, "in.csv > out.txt 2> err.txt", language.environment);
            if (status == 0) {
                const std::string out = Read("out.txt");
                EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), kLines + 1);
                continue;
            }
            EXPECT_EQ(status, 2);
            EXPECT_EQ(Read("err.txt"), language.message);
            ++language.limitsShort;
        }
    }
    for (const Language &language : languages)
        EXPECT_GT(language.limitsShort, 0)
                << "no limit ran short for '" << language.environment << "'";
}

} // namespace
