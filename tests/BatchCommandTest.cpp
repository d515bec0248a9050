// The prepocet-batch command through its entry point: exit statuses,
// standard input and named files, the summary, and --output, which replaces
// the user's file only with a whole output.
#include "BatchCommand.h"
#include "NodeGrid.h"
#include "OutputSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#ifndef _WIN32
#include "UnnamedFiles.h"
#endif
#include <unistd.h>

namespace {

// The system's words for a folder that does not exist, as the message
// repeats them; Windows's differ between its versions and Wine.
#ifdef _WIN32
constexpr const char *kMissingFolderReason = "[^\n]+";
#else
// This text is spliced into a regular expression in the OutputIntoMissingDirectory case, so it
// must hold no character that has a meaning there, or have it escaped.
constexpr const char *kMissingFolderReason = "No such file or directory";
#endif

namespace fs = std::filesystem;

// What one run left behind. The two streams are kept apart so that a test can tell converted lines
// from messages.
struct Outcome
{
    // 0 when no line failed, or for --help and --version; 1 when the run finished but some line
    // failed; 2 when the run was refused or broke off.
    int status;
    std::string out, err;
};

// Runs the command inside the test process, on string streams in place of the real ones. This
// overload takes any stream, so that a test can hand in one that breaks, such as one over
// FailingInput.
Outcome RunCommand(std::vector<std::string> args, std::istream &in)
{
    std::ostringstream out, err;
    // The texts are copied out after RunBatch has returned, so they include the summary written at
    // the end.
    const int status = batch::RunBatch(args, {in, out, err, false});
    return {status, out.str(), err.str()};
}

// Wraps the text in a stream and hands it to the overload above. Without the second argument
// standard input is empty, which suits runs that read named files or none.
Outcome RunCommand(std::vector<std::string> args, const std::string &input = "")
{
    std::istringstream in(input);
    return RunCommand(std::move(args), in);
}

// A fresh directory for one test, removed afterwards.
class TemporaryDirectory
{
public:
    // Must run inside a test body, because current_test_info() is null outside one. The test's
    // name and the process id together keep test processes that run side by side out of each
    // other's directories.
    TemporaryDirectory()
    {
        const auto *test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("prepocet-batch-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; a path that does not
        // exist is no error here.
        fs::remove_all(path_);
        // A parameterized test's name contains a slash, as in "StopsTheRun/NoHeader", so the path
        // can be two levels deep and create_directory would not do.
        fs::create_directories(path_);
    }
    ~TemporaryDirectory() { fs::remove_all(path_); }
    // A copy would share the path, and the first of the two to be destroyed would remove the
    // directory under the other.
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    // Joins the name to the path and touches nothing on disk, so it serves for files still to be
    // written. An empty name gives the directory with a trailing separator.
    fs::path operator/(const std::string &name) const { return path_ / name; }
    // The names directly inside the directory, hidden files and links among them, so a forgotten
    // temporary file shows up when a test compares the whole list.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // The iterator gives entries in no specified order; sorting lets tests compare with a
        // fixed list and rely on which name comes first.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// Replaces the whole content. Binary mode keeps "\n" and "\r\n" as given on Windows too, and the
// temporary stream closes the file before the function returns, so the command can read it at
// once.
void WriteFile(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Binary again, so that carriage returns and byte order marks reach the comparison unchanged.
std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard input that gives some lines and then fails as a device would.
class FailingInput : public std::streambuf
{
protected:
    // Called by the stream whenever the buffer has nothing left to read. The first call hands out
    // the whole text, the second throws; std::istream catches that and sets its bad bit, which is
    // how a reader can tell a broken device from an ordinary end of input.
    int_type underflow() override
    {
        if (given_)
            throw std::ios_base::failure("device error");
        given_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        // underflow returns the current character without consuming it; the read position stays at
        // the start of the text.
        return traits_type::to_int_type(text_[0]);
    }

private:
    // Two lines that would convert, so the failure comes after the run has had good input.
    std::string text_ = "50;14\n49;17\n";
    bool given_ = false;
};

// The worked example in degrees, minutes and seconds: 50 5 0 is 50 + 5/60 = 50.08333 degrees.
// Tests append results to it, because an input line is repeated unchanged in front of its results.
const std::string kPrague = "50 5 0 N;14 25 0 E;300";
// Bessel latitude, longitude and height, then X and Y. The first semicolon parts them from the
// input's columns, and the last one opens the error column, which is empty for a line that
// converted.
const std::string kPragueResults = ";50.084114699;14.417757819;254.916;1043423.475;743197.584;";
// The summary's second line names the transformation and its accuracy.
const std::string kSummaryMethod =
        "prepocet-batch: [^\n]*7-parameter Helmert[^\n]*about 1 m in the Czech Republic and "
        "3.5-5.5 m in Slovakia[^\n]*\n";
// The summary's lines on how a headerless point without heights was read.
const std::string kSummaryPointRead =
        "prepocet-batch: read: 1 latitude, 2 longitude\n"
        "prepocet-batch: no height: the results are those of a height of 0, which moves a point "
        "by up to 26 mm per 1000 m of its height, and the height results are empty\n";
// 1048577 bytes, one more than the longest line the converter reads, so it tests the limit at its
// edge.
const std::string kOverlongLine(1024 * 1024 + 1, '5');
// The result columns' names in the forward direction, to be appended to the input's own header.
// They are joined by semicolons, so they fit only inputs split that way.
const std::string kForwardNames =
        ";bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;y_west_m;error";

// One run of the command, judged by its exit status and by everything it writes to standard error.
struct StatusCase
{
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    std::vector<std::string> args;
    std::string input;
    int status;
    // A regular expression for the whole of standard error, so parentheses and points meant
    // literally are escaped. An empty pattern demands that nothing was written there.
    std::string errPattern;
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.name;
}

// Has no members of its own: it gives TEST_P a suite name and the type that GetParam returns.
class ExitStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(ExitStatus, TellsHowTheRunWent)
{
    const StatusCase &c = GetParam();
    const Outcome outcome = RunCommand(c.args, c.input);
    EXPECT_EQ(outcome.status, c.status);
    // regex_match must cover the text from end to end, so an additional or missing message line
    // fails the test too. The elapsed time varies, which is why a pattern is used and not a fixed
    // text.
    EXPECT_TRUE(std::regex_match(outcome.err, std::regex(c.errPattern))) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
        Statuses, ExitStatus,
        testing::Values(
                StatusCase {"EveryLineConverted",
                            {},
                            "50;14\n49;17\n",
                            0,
                            "prepocet-batch: 2 lines converted, 0 failed, [0-9]+\\.[0-9]{2} s\n" +
                                    kSummaryPointRead + kSummaryMethod},
                StatusCase {"SomeFailed",
                            {},
                            "50;14\nx;17\n\n",
                            1,
                            "prepocet-batch: 1 line converted, 1 failed \\(line 2\\), 1 blank "
                            "copied, "
                            "[0-9]+\\.[0-9]{2} s\n" +
                                    kSummaryPointRead + kSummaryMethod},
                StatusCase {"EveryLineFailed",
                            {"--inverse"},
                            "0;0\n",
                            1,
                            "prepocet-batch: 0 lines converted, 1 failed \\(line 1\\), "
                            "[0-9]+\\.[0-9]{2} s\n"
                            "prepocet-batch: read: 1 X, 2 Y\n"
                            "prepocet-batch: no height: [^\n]*\n" +
                                    kSummaryMethod},
                StatusCase {"EmptyInput",
                            {},
                            "",
                            0,
                            "prepocet-batch: 0 lines converted, 0 failed, [0-9]+\\.[0-9]{2} s\n" +
                                    kSummaryMethod},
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

// The summary names the first five failed lines as an editor numbers them:
// from 1, the header, blank and overlong lines counted, whichever chunk and
// worker converted them.
struct FailedLinesCase
{
    const char *name;
    std::string input;
    // Plain text, compared as it stands, so its parentheses need no escaping. It ends before the
    // elapsed time, which differs from run to run.
    std::string summaryStart;
};

void PrintTo(const FailedLinesCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailedLines : public testing::TestWithParam<FailedLinesCase>
{
};

// Every case contains at least one line that fails, so the status is 1 throughout.
TEST_P(FailedLines, AreNamedInTheSummary)
{
    const FailedLinesCase &c = GetParam();
    const Outcome outcome = RunCommand({}, c.input);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.err.starts_with(c.summaryStart)) << outcome.err;
}

// Many lines that convert, with failures among them at the given lines.
std::string LinesFailingAt(int lines, std::vector<int> failing)
{
    // Counts from 1, as the summary does, so a number in the list is the number expected in the
    // message. A failing line has "x" for its latitude.
    std::string text;
    for (int line = 1; line <= lines; ++line)
        text += std::find(failing.begin(), failing.end(), line) != failing.end() ? "x;14\n"
                                                                                 : "50;14\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
        Inputs, FailedLines,
        testing::Values(
                FailedLinesCase {"One", "50;14\nx;14\n",
                                 "prepocet-batch: 1 line converted, 1 failed (line 2), "},
                FailedLinesCase {"AfterBlankLinesAndAHeader", "\n\nlat;lon\n50;14\n\nx;14\n50;x\n",
                                 "prepocet-batch: 1 line converted, 2 failed (lines 6, 7), "
                                 "3 blank copied, "},
                FailedLinesCase {"AnOverlongLine", "lat;lon\n" + kOverlongLine + "\nx;14\n",
                                 "prepocet-batch: 0 lines converted, 2 failed (lines 2, 3), "},
                FailedLinesCase {"FiveOfSeven", LinesFailingAt(9, {1, 2, 4, 5, 6, 8, 9}),
                                 "prepocet-batch: 2 lines converted, 7 failed "
                                 "(lines 1, 2, 4, 5, 6, ...), "},
                FailedLinesCase {"ExactlyFive", LinesFailingAt(6, {2, 3, 4, 5, 6}),
                                 "prepocet-batch: 1 line converted, 5 failed "
                                 "(lines 2, 3, 4, 5, 6), "},
                // About 600 kB in chunks of 256 kB: the first held to find
                // the format, the others converted by the workers.
                FailedLinesCase {"InLaterChunks", LinesFailingAt(100000, {2, 45000, 99999}),
                                 "prepocet-batch: 99997 lines converted, 3 failed "
                                 "(lines 2, 45000, 99999), "}),
        [](const testing::TestParamInfo<FailedLinesCase> &row) { return row.param.name; });

// The summary says how the input was read: each column used, by its number
// and its header name, its role and its height's kind, and those passed
// through; and what an input without heights gives.
struct ReadingCase
{
    const char *name;
    std::vector<std::string> args;
    std::string input;
    // Complete lines with their newlines, compared exactly and not as a pattern.
    std::string lines; // after the counts, before the method's line
};

void PrintTo(const ReadingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Reading : public testing::TestWithParam<ReadingCase>
{
};

// Cuts the middle out of the summary. For "a\nb\nc\n" the first newline is at 1, so counts is 2;
// the search backwards starts at 4, passing over the final newline, and finds the one at 3, so
// method is 4 and the piece compared is "b\n".
TEST_P(Reading, IsNamedInTheSummary)
{
    const ReadingCase &c = GetParam();
    const Outcome outcome = RunCommand(c.args, c.input);
    const std::size_t counts = outcome.err.find('\n') + 1;
    const std::size_t method = outcome.err.rfind('\n', outcome.err.size() - 2) + 1;
    // With a single line of output the backward search finds nothing and method wraps to 0.
    // Stopping here keeps the subtraction below from wrapping as well and shows the actual
    // message.
    ASSERT_LE(counts, method) << outcome.err;
    EXPECT_EQ(outcome.err.substr(counts, method - counts), c.lines) << outcome.err;
}

// The header's letter case matters: 'h' is read as an ellipsoidal height and 'H' as a Bpv height.
// In HeightsNone the 'ele' column is passed through with its neighbours, and the run of columns 3
// to 6 is written as one range. The millimetres in the note on missing heights depend on the
// method: 6 for jtsk03 and 20 for cuzk.
INSTANTIATE_TEST_SUITE_P(
        Inputs, Reading,
        testing::Values(
                ReadingCase {"HeaderWithAnotherColumn",
                             {},
                             "lat;lon;h;cislo\n50;14;300;1\n",
                             "prepocet-batch: read: 1 'lat' latitude, 2 'lon' longitude, 3 'h' "
                             "ellipsoidal height; 4 passed through\n"},
                ReadingCase {"BpvHeight",
                             {"--method", "cuzk"},
                             "cislo;H;lat;lon\n1;300;50;14\n",
                             "prepocet-batch: read: 2 'H' Bpv height, 3 'lat' latitude, 4 'lon' "
                             "longitude; 1 passed through\n"},
                ReadingCase {"InverseWithoutHeader",
                             {"-i", "--axes", "epsg5514"},
                             "-743197.584 -1043423.475 254.916\n",
                             "prepocet-batch: read: 1 easting, 2 northing, 3 Bessel ellipsoidal "
                             "height\n"},
                ReadingCase {"HeightsNone",
                             {"--heights", "none", "--method", "jtsk03"},
                             "lat,lon,ele,p,q,r\n48.15,17.11,130,,,\n",
                             "prepocet-batch: read: 1 'lat' latitude, 2 'lon' longitude; 3-6 "
                             "passed through\n"
                             "prepocet-batch: no height: the results are those of a height of 0, "
                             "which moves a point by up to 6 mm per 1000 m of its height, and the "
                             "height results are empty\n"},
                ReadingCase {"NationalWithoutHeights",
                             {"--method", "cuzk", "-i"},
                             "x;y;note\n1043423;743197;a\n",
                             "prepocet-batch: read: 1 'x' X, 2 'y' Y; 3 passed through\n"
                             "prepocet-batch: no height: the results are those of a height of 0, "
                             "which moves a point by up to 20 mm per 1000 m of its height, and the "
                             "height results are empty\n"}),
        [](const testing::TestParamInfo<ReadingCase> &row) { return row.param.name; });

// Help is checked by its start and one option, so its wording may change freely. The version text
// is compared whole, so a change of grid, grid version or licence has to be made here as well.
TEST(BatchCommand, HelpAndVersionGoToStandardOutput)
{
    EXPECT_TRUE(RunCommand({"--help"}).out.starts_with("Usage: prepocet-batch [OPTION...]"));
    EXPECT_NE(RunCommand({"--help"}).out.find("--axes FORM"), std::string::npos);
    // The version, then the national method's grids with theirs; a build
    // that cannot read them says so; last the licences.
    EXPECT_EQ(RunCommand({"--version"}).out,
              std::string("prepocet-batch 1.0\n"
                          "ČÚZK's grids for --method cuzk:\n"
                          "  correction table cz_cuzk_table_-y-x_3_v1710.tif, version 1710 of "
                          "October 2017\n"
                          "  geoid model cz_cuzk_CR-2005.tif, version CR-2005\n"
                          "GKÚ's grids for --method jtsk03 and gku:\n"
                          "  shift grid to S-JTSK sk_gku_JTSK03_to_JTSK.tif, of 21 March 2016 "
                          "(gku only)\n"
                          "  quasigeoid model DVRM05 sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif\n") +
                      (NodeGrid::CanRead() ? ""
                                           : "They are built into this program, which reads no "
                                             "others (--grids needs "
                                             "libtiff).\n") +
                      "Licence: MIT; the grids: CC BY 4.0 (ČÚZK, GKÚ)\n");
}

// "-" names standard input, so giving it must lead to the same output as giving no file at all.
TEST(BatchCommand, ConvertsStandardInput)
{
    const std::string input = "lat;lon;h\n" + kPrague + "\n";
    const std::string expected =
            "lat;lon;h" + kForwardNames + "\n" + kPrague + kPragueResults + "\n";
    EXPECT_EQ(RunCommand({}, input).out, expected);
    EXPECT_EQ(RunCommand({"-"}, input).out, expected);
}

// Inputs of one layout make one output: the first's header and byte order
// mark, then every input's lines; the summary names the failed lines of
// each input by its own numbers.
TEST(BatchCommand, ConvertsNamedFilesInTurn)
{
    TemporaryDirectory directory;
    const std::string a = (directory / "a.csv").string();
    WriteFile(a, "\xEF\xBB\xBFlat;lon;h\n" + kPrague + "\nx;14;0\n");
    WriteFile(directory / "b.txt", "1043423.475 743197.584 254.916\n");
    const Outcome forward =
            RunCommand({a, "-"}, "\xEF\xBB\xBFlat;lon;h\r\n\r\n" + kPrague + "\r\n50;x;0\r\n");
    EXPECT_EQ(forward.status, 1);
    EXPECT_EQ(forward.out,
              "\xEF\xBB\xBFlat;lon;h" + kForwardNames + "\n" + kPrague + kPragueResults + "\n" +
                      "x;14;0;;;;;;latitude 'x' is not an angle\n\r\n" + kPrague + kPragueResults +
                      "\r\n50;x;0;;;;;;longitude 'x' is not an angle\r\n");
    EXPECT_TRUE(forward.err.starts_with("prepocet-batch: 2 lines converted, 2 failed (line 3 of '" +
                                        a + "'; line 4 of standard input), 1 blank copied, "))
            << forward.err;

    // A file split at blanks and without a header gets a made-up header, also split at blanks.
    // Only the first digits of the latitude are compared, because reading rounded millimetres back
    // does not give the exact starting angle.
    const Outcome inverse = RunCommand({"-i", (directory / "b.txt").string()});
    EXPECT_EQ(inverse.status, 0);
    EXPECT_TRUE(inverse.out.starts_with(
            "x_south_m y_west_m bessel_h_m wgs84_lat_deg wgs84_lon_deg wgs84_h_m error\n"
            "1043423.475 743197.584 254.916 50.08333333"))
            << inverse.out;
}

// Each later input is converted as the first: with --decimal input, the
// first's decimal commas go to every line.
TEST(BatchCommand, ConvertsLaterInputsAsTheFirst)
{
    // The second file writes its numbers with points and starts with a blank line. Its input
    // columns stay "50.2;14.3", while its results take decimal commas, since that choice was made
    // from the first file. The header is written once.
    TemporaryDirectory directory;
    WriteFile(directory / "a.csv", "50,1;14,2\n");
    WriteFile(directory / "b.csv", "\n50.2;14.3\n");
    const Outcome outcome = RunCommand(
            {"--decimal=input", (directory / "a.csv").string(), (directory / "b.csv").string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "wgs84_lat;wgs84_lon" + kForwardNames +
                      "\n50,1;14,2;50,100790355;14,201061770;;1039450,856;758297,227;\n\n"
                      "50.2;14.3;50,200798830;14,301083789;;1029426,475;749678,178;\n");
}

// An input of another layout than the first stops the run before its lines
// are written, and the output file stays as it was.
struct LayoutCase
{
    const char *name;
    std::string first, later;
    // The part of the message inside the parentheses, worded from the later file's side: what it
    // is, then what the first one was.
    std::string difference;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class OtherLayout : public testing::TestWithParam<LayoutCase>
{
};

// The output file exists beforehand with known content, so the test would notice if it were
// emptied, overwritten or removed.
TEST_P(OtherLayout, StopsTheRun)
{
    const LayoutCase &c = GetParam();
    TemporaryDirectory directory;
    const std::string first = (directory / "a.csv").string();
    const std::string later = (directory / "b.csv").string();
    const std::string output = (directory / "out.csv").string();
    WriteFile(first, c.first);
    WriteFile(later, c.later);
    WriteFile(output, "kept\n");
    const Outcome outcome = RunCommand({"-o", output, first, later});
    EXPECT_EQ(outcome.status, 2);
    // Compared whole, so this also shows that no summary follows the message.
    EXPECT_EQ(outcome.err,
              "prepocet-batch: '" + later + "' has another layout than '" + first + "' (" +
                      c.difference + "); convert them separately\n");
    EXPECT_EQ(ReadFile(output), "kept\n");
    // No temporary file may stay beside the target after a run that stopped.
    EXPECT_EQ(directory.Names(), (std::vector<std::string> {"a.csv", "b.csv", "out.csv"}));
}

// TabsForBlanks puts two empty lines before the data, so the layout has to come from the first
// line with content. In OtherHeader the delimiter and the number of columns agree and the names
// alone differ, which is enough to stop the run.
INSTANTIATE_TEST_SUITE_P(
        Inputs, OtherLayout,
        testing::Values(LayoutCase {"OtherDelimiter", "lat;lon\n50;14\n", "lat,lon\n50,14\n",
                                    "its columns are split at commas, not semicolons"},
                        LayoutCase {"TabsForBlanks", "50 14\n", "\n\n50\t14\n",
                                    "its columns are split at tabs, not blanks"},
                        LayoutCase {"NoHeader", "lat;lon\n50;14\n", "50;14\n",
                                    "it starts with data, not with the header line 'lat;lon'"},
                        LayoutCase {"AHeader", "50;14\n", "lat;lon\n50;14\n",
                                    "it starts with the header line 'lat;lon', not with data"},
                        LayoutCase {"OtherHeader", "lat;lon\n50;14\n", "sirka;delka\n50;14\n",
                                    "its header line is 'sirka;delka', not 'lat;lon'"},
                        LayoutCase {"MoreColumns", "50;14\n", "50;14;300\n",
                                    "it has 3 columns, not 2"}),
        [](const testing::TestParamInfo<LayoutCase> &row) { return row.param.name; });

// The results equal those of the same input without the mark, so the mark must not be taken as
// part of the first column's name.
TEST(BatchCommand, KeepsAByteOrderMark)
{
    const Outcome outcome = RunCommand({}, "\xEF\xBB\xBFlat;lon;h\n" + kPrague + "\n");
    EXPECT_EQ(outcome.out,
              "\xEF\xBB\xBFlat;lon;h" + kForwardNames + "\n" + kPrague + kPragueResults + "\n");
}

// Many chunks, converted on both workers: every line once, in order.
TEST(BatchCommand, KeepsTheOrderOfALargeInput)
{
    // The third column, the height, holds the line's own index, so it shows in the output which
    // input line each output line came from. The input is about 1.1 MB, which spreads it over
    // several chunks.
    std::string input;
    constexpr int kLines = 60000;
    for (int i = 0; i < kLines; ++i)
        input += std::to_string(48 + (i % 300) / 100.0) + ";" + std::to_string(i % 2 ? 12 : 18) +
                ";" + std::to_string(i) + "\n";
    const Outcome outcome = RunCommand({}, input);
    EXPECT_EQ(outcome.status, 0);
    std::istringstream lines(outcome.out);
    std::string line;
    // The input has no header, so this line is the one the command made up; leaving it in would
    // put the count one off.
    std::getline(lines, line); // the header
    int count = 0;
    while (std::getline(lines, line)) {
        // Takes the third field. In "48.000000;18;0;..." the second semicolon is at 12 and the
        // third at 14, so the field starts at 13 and is 14 - 12 - 1 = 1 character long.
        const std::size_t second = line.find(';', line.find(';') + 1);
        ASSERT_EQ(line.substr(second + 1, line.find(';', second + 1) - second - 1),
                  std::to_string(count));
        ++count;
    }
    // The loop alone would pass if lines were missing at the end of the output; the total rules
    // that out.
    EXPECT_EQ(count, kLines);
}

// The format is read from the first lines that are not blank, wherever they
// are: past the first chunk's worth of blank lines, and past a first line
// too long to read, whose text is kept before its reason.
struct LateStartCase
{
    const char *name;
    std::string before; // what comes before the header
    // Empty where nothing but blank lines comes first: the test compares only the end of the
    // output, so they need not be spelled out.
    std::string beforeInOutput;
};

void PrintTo(const LateStartCase &c, std::ostream *os)
{
    *os << c.name;
}

class LateStart : public testing::TestWithParam<LateStartCase>
{
};

TEST_P(LateStart, StillShowsTheFormat)
{
    const LateStartCase &c = GetParam();
    const Outcome outcome = RunCommand({}, c.before + "lat;lon\n50.1;14.2\n");
    // A non-empty text here means an overlong line came first. That line counts as failed, so the
    // status is 1; blank lines alone leave it at 0.
    EXPECT_EQ(outcome.status, c.beforeInOutput.empty() ? 0 : 1);
    const std::string expectedEnd = c.beforeInOutput +
            "lat;lon;bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;y_west_m;error\n"
            "50.1;14.2;50.100790355;14.201061770;;1039450.856;758297.227;\n";
    // Without this check a shorter output would make the subtraction below wrap, and substr would
    // throw instead of the test showing a failure.
    ASSERT_GE(outcome.out.size(), expectedEnd.size());
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - expectedEnd.size()), expectedEnd);
}

// 300 * 1024 is 307200 bytes, more than one chunk of 256 kB, so the header cannot be in the first
// chunk. The last case uses blanks instead of newlines, one long line that still counts as blank,
// followed by an overlong one.
INSTANTIATE_TEST_SUITE_P(
        Inputs, LateStart,
        testing::Values(
                LateStartCase {"AfterManyBlankLines", std::string(300 * 1024, '\n'), ""},
                LateStartCase {"AfterAnOverlongLine", kOverlongLine + "\n",
                               kOverlongLine + ";;;;;;line longer than 1048576 bytes: not read\n"},
                LateStartCase {"AfterBlankAndOverlongLines",
                               std::string(300 * 1024, ' ') + "\n" + kOverlongLine + "\n",
                               kOverlongLine + ";;;;;;line longer than 1048576 bytes: not read\n"}),
        [](const testing::TestParamInfo<LateStartCase> &row) { return row.param.name; });

// Older files and some instruments end lines with CR alone.
TEST(BatchCommand, ReadsLinesEndedByCarriageReturns)
{
    // The output ends its lines with CR alone too, the header included, and there is no LF in it
    // anywhere.
    const Outcome outcome = RunCommand({}, "lat;lon\r50.1;14.2\r50.2;14.3\r");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "lat;lon;bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;y_west_m;error\r"
              "50.1;14.2;50.100790355;14.201061770;;1039450.856;758297.227;\r"
              "50.2;14.3;50.200798830;14.301083789;;1029426.475;749678.178;\r");
}

struct DecimalCase
{
    const char *name;
    std::vector<std::string> args;
    std::string input;
    // Starts with the delimiter, so that a match begins at the start of a field and not in the
    // middle of a number.
    std::string results; // of the one data line
};

void PrintTo(const DecimalCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResultDecimals : public testing::TestWithParam<DecimalCase>
{
};

// Looks for the piece anywhere in the output; the header and the remaining results are left to
// other tests.
TEST_P(ResultDecimals, FollowTheOption)
{
    const DecimalCase &c = GetParam();
    const Outcome outcome = RunCommand(c.args, c.input);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(c.results), std::string::npos) << outcome.out;
}

// PointByDefault reads decimal commas and still writes points: the input's own style counts only
// with --decimal=input. The two Like cases differ just in the input's decimal symbol and expect
// the same numbers.
INSTANTIATE_TEST_SUITE_P(
        Options, ResultDecimals,
        testing::Values(DecimalCase {"PointByDefault", {}, "50,1;14,2\n", ";50.100790355;"},
                        DecimalCase {
                                "Comma", {"--decimal", "comma"}, "50.1;14.2\n", ";50,100790355;"},
                        DecimalCase {"LikeACommaInput",
                                     {"--decimal=input"},
                                     "lat;lon\n50,1;14,2\n",
                                     ";50,100790355;14,201061770;;1039450,856;"},
                        DecimalCase {"LikeAPointInput",
                                     {"--decimal=input"},
                                     "lat;lon\n50.1;14.2\n",
                                     ";50.100790355;14.201061770;;1039450.856;"},
                        // Columns split at commas can hold no decimal comma.
                        DecimalCase {"InputSplitAtCommas",
                                     {"--decimal=input"},
                                     "50.1,14.2\n",
                                     ",50.100790355,14.201061770,"}),
        [](const testing::TestParamInfo<DecimalCase> &row) { return row.param.name; });

// Status 2, not 1: the clash concerns the output as a whole, so the run is refused instead of
// failing line by line.
TEST(BatchCommand, RefusesDecimalCommasBetweenCommas)
{
    const Outcome outcome = RunCommand({"--decimal", "comma"}, "50.1,14.2\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "prepocet-batch: cannot write decimal commas into standard input, "
              "whose columns are split at commas\n");
}

// A point number the header names, and columns chosen on the command line:
// the other columns pass through as they are.
TEST(BatchCommand, FindsTheCoordinatesBesideOtherColumns)
{
    // The columns are split at tabs, so "KT 7" stays one field in spite of its blank. With the
    // Czech axes Y comes before X, as in the input's header. The final tab opens the empty error
    // column.
    const Outcome named =
            RunCommand({"-i", "--axes", "czech"},
                       "cislo\tY\tX\th\tkod\n1001\t743197.584\t1043423.475\t254.916\tKT 7\n");
    EXPECT_EQ(named.status, 0) << named.out;
    EXPECT_NE(named.out.find("1001\t743197.584\t1043423.475\t254.916\tKT 7\t50.083333336\t"
                             "14.416666659\t300.000\t\n"),
              std::string::npos)
            << named.out;

    // "3,2" takes the latitude from column 3 and the longitude from column 2. The made-up header
    // names those two by their role and the others by their number. The two blanks in a row
    // enclose the empty height, and the blank at the end precedes the empty error.
    const Outcome chosen = RunCommand({"--columns", "3,2"}, "1001 14.2 50.1 x\n");
    EXPECT_EQ(chosen.status, 0) << chosen.out;
    EXPECT_EQ(chosen.out,
              "column1 wgs84_lon wgs84_lat column4 bessel_lat_deg bessel_lon_deg "
              "bessel_h_m x_south_m y_west_m error\n"
              "1001 14.2 50.1 x 50.100790355 14.201061770  1039450.856 "
              "758297.227 \n");
}

TEST(BatchCommand, ReadErrorStopsTheRun)
{
    // Declared before the stream, which keeps a pointer to it, so that it is destroyed after the
    // stream.
    FailingInput buffer;
    std::istream in(&buffer);
    const Outcome outcome = RunCommand({}, in);
    EXPECT_EQ(outcome.status, 2);
    // The message stands alone: a run that broke off writes no summary, although two good lines
    // came before the error.
    EXPECT_EQ(outcome.err, "prepocet-batch: cannot read standard input\n");
}

// With --output nothing goes to standard output. The directory listing then shows that the
// finished file is the only thing left.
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

// The inputs are ordered so that the failure comes after a whole file has been read and converted,
// the moment at which writing straight into the target would already have damaged it.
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
    // Giving up must also clear away the unfinished output.
    EXPECT_EQ(directory.Names(), (std::vector<std::string> {"in.csv", "out.csv"}));
}

#ifndef _WIN32
// Modes, symbolic links, names near the file system's limit and /dev/full
// are POSIX's.
TEST(OutputFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TemporaryDirectory directory;
    const fs::path output = directory / "out.csv";
    WriteFile(output, "old\n");
    // Mode 0640. Under the common umask of 022 a new file would get 0644, so finding 0640
    // afterwards points to a mode carried over. The run also covers the "--output=" spelling.
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(RunCommand({"--output=" + output.string()}, kPrague + "\n").status, 0);
    EXPECT_EQ(fs::status(output).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The parameter is the mode itself and no naming function is given, so these tests are numbered
// instead of named.
class ReplacedFileMode : public testing::TestWithParam<fs::perms>
{
};

// Modes that no umask would give a new file, through a link or not.
TEST_P(ReplacedFileMode, IsKept)
{
    TemporaryDirectory directory;
    WriteFile(directory / "out.csv", "old\n");
    fs::permissions(directory / "out.csv", GetParam());
    // A relative target is resolved from the folder the link is in, not from the working
    // directory, so the bare name is right.
    fs::create_symlink("out.csv", directory / "link.csv");
    // The second round, through the link, replaces the file the first round made, so the mode has
    // to survive two replacements.
    for (const char *name : {"out.csv", "link.csv"}) {
        EXPECT_EQ(RunCommand({"-o", (directory / name).string()}, kPrague + "\n").status, 0);
        EXPECT_EQ(fs::status(directory / "out.csv").permissions(), GetParam()) << name;
    }
}

// Modes 0600, 0777 and 0602. Execute bits, as in 0777, are not given to a file created in the
// ordinary way, and 0602 lets others write but not the group.
INSTANTIATE_TEST_SUITE_P(
        Modes, ReplacedFileMode,
        testing::Values(fs::perms::owner_read | fs::perms::owner_write,
                        fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write));

// A name near the file system's limit: the temporary name beside it must
// not be longer.
TEST(OutputFile, MayHaveALongName)
{
    // The name has 246 + 4 = 250 characters, and common file systems allow 255 bytes. A temporary
    // name made of a dot, the full name, another dot and a suffix would have just three characters
    // left for the suffix.
    TemporaryDirectory directory;
    const std::string name = std::string(246, 'x') + ".csv";
    const Outcome outcome = RunCommand({"-o", (directory / name).string()}, kPrague + "\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(directory.Names(), std::vector<std::string> {name});
}

// The link's target does not exist when the run starts. The output has to be created where the
// link points, and the link itself must not be replaced by a regular file.
TEST(OutputFile, KeepsADanglingLink)
{
    TemporaryDirectory directory;
    fs::create_symlink("new.csv", directory / "link.csv");
    EXPECT_EQ(RunCommand({"-o", (directory / "link.csv").string()}, kPrague + "\n").status, 0);
    EXPECT_TRUE(fs::is_symlink(directory / "link.csv"));
    EXPECT_EQ(ReadFile(directory / "new.csv"),
              "wgs84_lat;wgs84_lon;wgs84_h_m" + kForwardNames + "\n" + kPrague + kPragueResults +
                      "\n");
}

// The temporary file of each kind: seen beside the target while the output
// is written only when it is a named one (for file systems that make no
// unnamed files), and gone once the output is in place or given up, the
// target's mode kept.
struct TemporaryCase
{
    const char *name;
    batch::Temporary temporary;
    // Whether the temporary file has a name beside the target before Finish; the test derives the
    // expected number of directory entries from it.
    bool namedWhileWriting;
};

void PrintTo(const TemporaryCase &c, std::ostream *os)
{
    *os << c.name;
}

class TemporaryFile : public testing::TestWithParam<TemporaryCase>
{
};

// Uses ReplacingFile directly, not the command, because the directory has to be looked at while
// the output is half written.
TEST_P(TemporaryFile, IsSeenOnlyWhenNamedAndLeavesNothing)
{
    const TemporaryCase &c = GetParam();
    TemporaryDirectory directory;
    // Only the unnamed kind depends on the file system, so the named kind is tested everywhere.
    if (!c.namedWhileWriting && !MakesUnnamedFiles(directory / ""))
        GTEST_SKIP() << "the file system makes no unnamed files";
    const fs::path output = directory / "out.csv";
    WriteFile(output, "old\n");
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write);
    {
        // Destroyed at the end of this block without a call to Finish, which means the output is
        // given up: the old content stays and the temporary file goes.
        batch::ReplacingFile abandoned(output.string(), c.temporary);
        abandoned.Write("half");
        EXPECT_EQ(directory.Names().size(), c.namedWhileWriting ? 2U : 1U);
    }
    EXPECT_EQ(directory.Names(), std::vector<std::string> {"out.csv"});
    EXPECT_EQ(ReadFile(output), "old\n");

    batch::ReplacingFile file(output.string(), c.temporary);
    file.Write("new\n");
    const std::vector<std::string> whileWriting = directory.Names();
    // Stops the test on a wrong count, so that front() below is not called on an empty list.
    ASSERT_EQ(whileWriting.size(), c.namedWhileWriting ? 2U : 1U);
    // The names are sorted and a dot comes before letters, so a named temporary file, ".out.csv."
    // and a suffix, is first in the list.
    EXPECT_TRUE(whileWriting.front().starts_with(c.namedWhileWriting ? ".out.csv." : "out.csv"));
    // Until this call the target still has its old content; it is what puts the new content in
    // place.
    file.Finish();
    EXPECT_EQ(directory.Names(), std::vector<std::string> {"out.csv"});
    EXPECT_EQ(ReadFile(output), "new\n");
    EXPECT_EQ(fs::status(output).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

INSTANTIATE_TEST_SUITE_P(
        Kinds, TemporaryFile,
        testing::Values(TemporaryCase {"Unnamed", batch::Temporary::UnnamedWherePossible, false},
                        TemporaryCase {"Named", batch::Temporary::Named, true}),
        [](const testing::TestParamInfo<TemporaryCase> &row) { return row.param.name; });

// Every write to /dev/full fails with "no space left", which gives a full disk without filling
// one. The message has to carry the system's own reason after the file's name.
TEST(OutputFile, ReportsTheSystemsReason)
{
    const Outcome outcome = RunCommand({"-o", "/dev/full"}, kPrague + "\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "prepocet-batch: cannot write to '/dev/full': No space left on device\n");
}

#endif

// The input must still be readable while results are produced, so the file may be replaced only
// once all of it has been read.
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

// A line too long to convert is kept whole, its reason after it, so that
// replacing the input loses none of its bytes.
TEST(OutputFile, KeepsAnOverlongLineOfItsOwnInput)
{
    TemporaryDirectory directory;
    const fs::path file = directory / "points.csv";
    // Well over the limit of 1048576 bytes, and of a known length, so a cut would show in the
    // comparison.
    const std::string overlong(2'000'000, '5');
    WriteFile(file, "lat;lon\n50;14\n" + overlong + "\r\n49;17\n");
    const Outcome outcome = RunCommand({"-o", file.string(), file.string()});
    // The overlong line counts as failed, yet the output is put in place all the same: status 1
    // does not stop the replacement, only 2 does. The line after it converts normally, and the
    // CRLF of the long line stays while its neighbours keep LF.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(ReadFile(file),
              "lat;lon" + kForwardNames +
                      "\n50;14;50.000785070;14.001025666;;1048448.838;774041.393;\n" + overlong +
                      ";;;;;;line longer than 1048576 bytes: not read\r\n" +
                      "49;17;49.000567212;17.001363566;;1185332.832;571971.457;\n");
}

#ifndef _WIN32
// /dev/null and symbolic links are POSIX's; Wine makes no links.
TEST(OutputFile, GoesStraightIntoADevice)
{
    EXPECT_EQ(RunCommand({"--output", "/dev/null"}, kPrague + "\n").status, 0);
    // Putting a finished file in the place of the target would turn the device into a regular file
    // where the user has the right to do so.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Unlike a dangling link, this one leads to an existing file: its content changes, and the link
// goes on pointing to it.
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
// "NUL" is a reserved device name on Windows, so the success of the run is all there is to check;
// no file can be read back.
TEST(OutputFile, GoesStraightIntoTheNullDevice)
{
    EXPECT_EQ(RunCommand({"--output", "NUL"}, kPrague + "\n").status, 0);
}
#endif

} // namespace
