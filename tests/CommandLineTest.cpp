// The options of prepocet-batch, and the command lines it refuses.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using batch::Direction;

// Feeds argument lists to batch::ParseCommandLine and checks what comes back, without touching any
// file. Three tables drive parameterized tests: one for direction, output, inputs, help and
// version, one for the conventions, and one for refused lines, where the text of the thrown
// UsageError must match. Plain tests beside them cover the method, heights and thread count. No
// state is shared, since each check parses its own list, so the tests can run in any order. Adding
// a case usually means adding a row to the table whose struct holds the fields concerned.
struct OptionsCase
{
    // Becomes the last part of the test's name through the lambda at the end of the table, so
    // GoogleTest needs it to be unique within the table and made of letters, digits or
    // underscores.
    const char *name;
    // The arguments as the parser takes them, without the program's name in front: an empty list
    // stands for a bare call.
    std::vector<std::string> args;
    Direction direction;
    // Holds nullopt when no output was named, which is a different expectation from an empty name;
    // an empty name is refused, as the refusal table shows.
    std::optional<std::string> output;
    // In the order given. A line that names no input is expected to yield the single entry "-",
    // not an empty list.
    std::vector<std::string> inputs;
    // Asking for help or the version is an ordinary result of parsing: the parser returns with the
    // flag set, and the other options keep their defaults.
    bool help, version;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const OptionsCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty because the rows need no set-up; it exists to give TEST_P its parameter type and to tie
// the tests to the table instantiated under the same fixture name.
class CommandLine : public testing::TestWithParam<OptionsCase>
{
};

// The checks are EXPECT rather than ASSERT, so a row with several wrong options reports each of
// them in one run. A UsageError thrown here is not caught and fails the row.
TEST_P(CommandLine, ReadsItsOptions)
{
    const OptionsCase &c = GetParam();
    const batch::Options options = batch::ParseCommandLine(c.args);
    EXPECT_EQ(options.direction, c.direction);
    // An optional compares equal to nullopt only when it is empty, so this line also catches an
    // output path set without being asked for.
    EXPECT_EQ(options.outputPath, c.output);
    EXPECT_EQ(options.inputs, c.inputs);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
}

// The rows pair long and short spellings and both ways of giving a value: "--output out.csv" and
// "--output=out.csv" must give the same path. Options may follow inputs, as in "a
// --output=out.csv", where the input is still just "a". A lone "-" is an input and keeps its place
// between "a" and "b". After "--" nothing is an option any more: "-- -i --help" leaves the
// direction Forward and help false, and yields the inputs "-i" and "--help", with the "--" itself
// dropped.
INSTANTIATE_TEST_SUITE_P(
        Lines, CommandLine,
        testing::Values(
                OptionsCase {"Nothing", {}, Direction::Forward, std::nullopt, {"-"}, false, false},
                OptionsCase {"Files",
                             {"a.csv", "b.txt"},
                             Direction::Forward,
                             std::nullopt,
                             {"a.csv", "b.txt"},
                             false,
                             false},
                OptionsCase {"Inverse",
                             {"--inverse", "a"},
                             Direction::Inverse,
                             std::nullopt,
                             {"a"},
                             false,
                             false},
                OptionsCase {"ShortInverse",
                             {"-i"},
                             Direction::Inverse,
                             std::nullopt,
                             {"-"},
                             false,
                             false},
                OptionsCase {"Output",
                             {"--output", "out.csv", "a"},
                             Direction::Forward,
                             "out.csv",
                             {"a"},
                             false,
                             false},
                OptionsCase {"OutputWithEquals",
                             {"a", "--output=out.csv"},
                             Direction::Forward,
                             "out.csv",
                             {"a"},
                             false,
                             false},
                OptionsCase {"ShortOutput",
                             {"-o", "out.csv"},
                             Direction::Forward,
                             "out.csv",
                             {"-"},
                             false,
                             false},
                OptionsCase {"StandardInputAmongFiles",
                             {"a", "-", "b"},
                             Direction::Forward,
                             std::nullopt,
                             {"a", "-", "b"},
                             false,
                             false},
                OptionsCase {"EndOfOptions",
                             {"--", "-i", "--help"},
                             Direction::Forward,
                             std::nullopt,
                             {"-i", "--help"},
                             false,
                             false},
                OptionsCase {
                        "Help", {"--help"}, Direction::Forward, std::nullopt, {"-"}, true, false},
                OptionsCase {
                        "ShortHelp", {"-h"}, Direction::Forward, std::nullopt, {"-"}, true, false},
                OptionsCase {"Version",
                             {"--version"},
                             Direction::Forward,
                             std::nullopt,
                             {"-"},
                             false,
                             true}),
        [](const testing::TestParamInfo<OptionsCase> &row) { return row.param.name; });

// The conventions' options, each alone, in every spelling.
struct ConventionCase
{
    // Serves as the test name's suffix, under the same GoogleTest rules as in the table before.
    const char *name;
    std::vector<std::string> args;
    // A row whose arguments do not mention the axes expects Epsg5513, the default.
    batch::AxisForm axes;
    // Counted from 0, while the command line counts from 1: "2,3,4" is expected as 1, 2, 3. The
    // third member is the height's column and is nullopt when only two numbers are given; the
    // whole is nullopt without the option.
    std::optional<batch::CoordinateColumns> columns;
    batch::DecimalOutput decimal;
    bool dms, anyPoint;
};

// A separate overload is needed for each case struct, as the lookup goes by the parameter's type.
void PrintTo(const ConventionCase &c, std::ostream *os)
{
    *os << c.name;
}

// A fixture of its own, because a TestWithParam class is bound to one parameter type and this
// table has other fields.
class ConventionOptions : public testing::TestWithParam<ConventionCase>
{
};

// The method's name is accepted in either case, "CUZK" and "JTSK03" as well as "helmert" and
// "gku". The value may follow as its own argument or after an equals sign.
TEST(CommandLineMethod, HelmertUnlessTheNationalMethodIsAsked)
{
    EXPECT_EQ(batch::ParseCommandLine({}).method, batch::Method::Helmert);
    // Mixes both ways of giving a value with an input at the end, so that a value left unconsumed
    // would turn up among the inputs checked below.
    const std::vector<std::string> national {"--method", "CUZK", "--grids=/g", "in.txt"};
    const batch::Options options = batch::ParseCommandLine(national);
    EXPECT_EQ(options.method, batch::Method::Cuzk);
    EXPECT_EQ(options.gridFolder, "/g");
    EXPECT_EQ(options.inputs, std::vector<std::string> {"in.txt"});
    const std::vector<std::string> helmert {"--method=helmert"};
    EXPECT_EQ(batch::ParseCommandLine(helmert).method, batch::Method::Helmert);
    const std::vector<std::string> jtsk03 {"--method=JTSK03", "--grids", "/g"};
    EXPECT_EQ(batch::ParseCommandLine(jtsk03).method, batch::Method::Jtsk03);
    // A national method without --grids is accepted; the folder is optional there. The reverse,
    // --grids without such a method, is refused.
    const std::vector<std::string> gku {"--method", "gku"};
    EXPECT_EQ(batch::ParseCommandLine(gku).method, batch::Method::Gku);
}

// Checks the other conventions too in each row, so an option that disturbs a neighbour's default
// is caught as well as one that is not read.
TEST_P(ConventionOptions, AreRead)
{
    const ConventionCase &c = GetParam();
    const batch::Options options = batch::ParseCommandLine(c.args);
    EXPECT_EQ(options.axes, c.axes);
    EXPECT_EQ(options.columns, c.columns);
    EXPECT_EQ(options.decimal, c.decimal);
    EXPECT_EQ(options.dms, c.dms);
    EXPECT_EQ(options.anyPoint, c.anyPoint);
    // No row names an input, so anything but "-" means that an option's value, such as the
    // "epsg5514" after "--axes", was taken for a file.
    EXPECT_EQ(options.inputs, std::vector<std::string> {"-"});
}

using batch::AxisForm;
using batch::DecimalOutput;

// What the height column holds, from --heights or from --columns' kind;
// unsaid unless given.
TEST(CommandLineHeights, AreReadFromEitherOption)
{
    using batch::HeightKind;
    // Takes the list by value so that the checks can pass braced lists directly, an empty one
    // included.
    const auto heights = [](std::vector<std::string> args) {
        return batch::ParseCommandLine(args).heights;
    };
    // Nullopt is kept apart from HeightKind::None: the first means nothing was said, the second
    // that "none" was asked for.
    EXPECT_EQ(heights({}), std::nullopt);
    EXPECT_EQ(heights({"--heights", "ellipsoidal"}), HeightKind::Ellipsoidal);
    EXPECT_EQ(heights({"--heights=BPV"}), HeightKind::Bpv);
    EXPECT_EQ(heights({"--heights", "none"}), HeightKind::None);
    // The kind follows the column numbers after a colon and lands in the same option that
    // --heights fills.
    EXPECT_EQ(heights({"--columns", "2,3,4:bpv"}), HeightKind::Bpv);
    EXPECT_EQ(heights({"-c", "1,2,3:none"}), HeightKind::None);
    const std::vector<std::string> both {"--columns=2,3,4:ellipsoidal"};
    const batch::Options options = batch::ParseCommandLine(both);
    // The suffix must not disturb the numbers: "2,3,4:ellipsoidal" still gives columns 1, 2, 3
    // counted from 0. The extra parentheses are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(options.columns, (batch::CoordinateColumns {1, 2, 3}));
    EXPECT_EQ(options.heights, HeightKind::Ellipsoidal);
}

// The converting threads: as --threads gives them, else left to the
// processors the program may use.
TEST(CommandLineThreads, AreReadWhenGiven)
{
    // Returns the optional itself rather than a number, so the check without the option can tell
    // an absent count from a given one.
    const auto threads = [](std::vector<std::string> args) {
        return batch::ParseCommandLine(args).threads;
    };
    EXPECT_EQ(threads({}), std::nullopt);
    // 1 and 64 are the two ends of the accepted range; 0 and 65, just beyond them, are in the
    // refusal table.
    EXPECT_EQ(threads({"--threads", "1"}), 1U);
    EXPECT_EQ(threads({"--threads=64"}), 64U);
    // Leading zeros are allowed and do not count towards the value.
    EXPECT_EQ(threads({"--threads", "007"}), 7U);
}

// Each row after "Defaults" changes a single field from that first row. The axes can be written as
// a name, a bare number or with a colon, in either case: "EPSG:5514" and "epsg5514" give the same
// form. Columns need not ascend: "3,1" becomes 2 and 0 with no height column, so the order written
// decides which coordinate is read from which column.
INSTANTIATE_TEST_SUITE_P(
        Conventions, ConventionOptions,
        testing::Values(ConventionCase {"Defaults",
                                        {},
                                        AxisForm::Epsg5513,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"Epsg5514",
                                        {"--axes", "epsg5514"},
                                        AxisForm::Epsg5514,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"Epsg5514WithColon",
                                        {"--axes=EPSG:5514"},
                                        AxisForm::Epsg5514,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"Epsg5513Number",
                                        {"--axes=5513"},
                                        AxisForm::Epsg5513,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"CzechList",
                                        {"--axes", "czech"},
                                        AxisForm::CzechList,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"ThreeColumns",
                                        {"--columns", "2,3,4"},
                                        AxisForm::Epsg5513,
                                        batch::CoordinateColumns {1, 2, 3},
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"TwoColumnsShort",
                                        {"-c", "3,1"},
                                        AxisForm::Epsg5513,
                                        batch::CoordinateColumns {2, 0, std::nullopt},
                                        DecimalOutput::Point,
                                        false,
                                        false},
                        ConventionCase {"DecimalComma",
                                        {"--decimal", "comma"},
                                        AxisForm::Epsg5513,
                                        std::nullopt,
                                        DecimalOutput::Comma,
                                        false,
                                        false},
                        ConventionCase {"DecimalLikeInput",
                                        {"--decimal=input"},
                                        AxisForm::Epsg5513,
                                        std::nullopt,
                                        DecimalOutput::LikeInput,
                                        false,
                                        false},
                        ConventionCase {"Dms",
                                        {"--dms"},
                                        AxisForm::Epsg5513,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        true,
                                        false},
                        ConventionCase {"AnyPoint",
                                        {"--any-point"},
                                        AxisForm::Epsg5513,
                                        std::nullopt,
                                        DecimalOutput::Point,
                                        false,
                                        true}),
        [](const testing::TestParamInfo<ConventionCase> &row) { return row.param.name; });

// One command line that must be refused, with the exact words the user is to see.
struct RefusedCase
{
    const char *name;
    std::vector<std::string> args;
    // Compared as a whole, so rewording a message in the parser means changing its row here.
    const char *message;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLineRefusal : public testing::TestWithParam<RefusedCase>
{
};

// Written with try and catch instead of EXPECT_THROW because the message has to be compared as
// well as the type. An exception of another type is not caught here and fails the test.
TEST_P(CommandLineRefusal, SaysWhy)
{
    const RefusedCase &c = GetParam();
    try {
        batch::ParseCommandLine(c.args);
        // Reached only if the parser returned normally. FAIL records a fatal failure and leaves
        // the test body at once.
        FAIL() << "accepted";
    } catch (const batch::UsageError &error) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(error.what(), c.message);
    }
}

// Messages name the long option even when the short one was typed, as "-c 2" shows. A missing
// value and an empty one may differ: "--threads" needs a value, while "--threads=" is quoted as
// ''. In "--threads -2" the "-2" is taken as the value, not as an option. 99999999999999999999
// exceeds 64 bits and must be refused, not wrapped into the range. For columns the count is judged
// apart from the numbers: "2" gets the message without the range, but "1,,2" has three fields, one
// empty, and gets the one with it. A kind in --columns counts as giving --heights.
INSTANTIATE_TEST_SUITE_P(
        Refusals, CommandLineRefusal,
        testing::Values(
                RefusedCase {"UnknownOption", {"--reverse"}, "unknown option '--reverse'"},
                RefusedCase {"OutputWithoutName", {"a", "--output"}, "--output needs a file name"},
                RefusedCase {"EmptyOutputName", {"--output="}, "--output needs a file name"},
                RefusedCase {"OutputTwice", {"-o", "a", "-o", "b"}, "--output given twice"},
                RefusedCase {"UnknownAxes",
                             {"--axes", "wgs84"},
                             "--axes takes epsg5514, epsg5513 or czech, not 'wgs84'"},
                RefusedCase {"AxesWithoutValue", {"--axes"}, "--axes needs a value"},
                RefusedCase {"NoThreads",
                             {"--threads", "0"},
                             "--threads takes a number from 1 to 64, not '0'"},
                RefusedCase {"TooManyThreads",
                             {"--threads=65"},
                             "--threads takes a number from 1 to 64, not '65'"},
                RefusedCase {"ThreadsBeyondAnyCount",
                             {"--threads=99999999999999999999"},
                             "--threads takes a number from 1 to 64, not '99999999999999999999'"},
                RefusedCase {"ThreadsNotANumber",
                             {"--threads", "-2"},
                             "--threads takes a number from 1 to 64, not '-2'"},
                RefusedCase {"EmptyThreads",
                             {"--threads="},
                             "--threads takes a number from 1 to 64, not ''"},
                RefusedCase {"ThreadsWithoutValue", {"--threads"}, "--threads needs a value"},
                RefusedCase {
                        "ThreadsTwice", {"--threads=2", "--threads=3"}, "--threads given twice"},
                RefusedCase {"UnknownMethod",
                             {"--method", "proj"},
                             "--method takes helmert, cuzk, jtsk03 or gku, not 'proj'"},
                RefusedCase {"MethodTwice",
                             {"--method=cuzk", "--method=helmert"},
                             "--method given twice"},
                RefusedCase {"GridsWithoutTheNationalMethod",
                             {"--grids", "g"},
                             "--grids serves only --method cuzk, jtsk03 or gku"},
                RefusedCase {"EmptyGrids", {"--method=cuzk", "--grids="}, "--grids needs a folder"},
                RefusedCase {"AxesTwice", {"--axes=czech", "--axes=5514"}, "--axes given twice"},
                RefusedCase {"OneColumn",
                             {"-c", "2"},
                             "--columns takes two or three column numbers such as 2,3,4, not "
                             "'2'"},
                RefusedCase {"FourColumns",
                             {"-c", "1,2,3,4"},
                             "--columns takes two or three column numbers such as 2,3,4, not "
                             "'1,2,3,4'"},
                RefusedCase {"ColumnZero",
                             {"--columns=0,1"},
                             "--columns takes two or three column numbers from 1 to 1000 such as "
                             "2,3,4, not '0,1'"},
                RefusedCase {"ColumnNotANumber",
                             {"--columns=a,b"},
                             "--columns takes two or three column numbers from 1 to 1000 such as "
                             "2,3,4, not 'a,b'"},
                RefusedCase {"HugeColumn",
                             {"--columns=1,99999999999999999999999"},
                             "--columns takes two or three column numbers from 1 to 1000 such as "
                             "2,3,4, not '1,99999999999999999999999'"},
                RefusedCase {"EmptyColumn",
                             {"--columns=1,,2"},
                             "--columns takes two or three column numbers from 1 to 1000 such as "
                             "2,3,4, not '1,,2'"},
                RefusedCase {"ColumnTwice",
                             {"--columns=2,2"},
                             "--columns names a column twice in '2,2'"},
                RefusedCase {"UnknownHeights",
                             {"--heights", "geoid"},
                             "--heights takes ellipsoidal, bpv or none, not 'geoid'"},
                RefusedCase {"HeightsWithoutValue", {"--heights"}, "--heights needs a value"},
                RefusedCase {"HeightsTwice",
                             {"--heights=bpv", "--heights=none"},
                             "--heights given twice"},
                RefusedCase {"HeightsAndColumnsKind",
                             {"--heights=bpv", "--columns=1,2,3:none"},
                             "--heights given twice"},
                RefusedCase {"UnknownColumnsKind",
                             {"--columns=1,2,3:msl"},
                             "--columns takes ellipsoidal, bpv or none, not 'msl'"},
                RefusedCase {"ColumnsKindWithoutTheColumn",
                             {"--columns=1,2:bpv"},
                             "--columns gives a height's kind without its column in '1,2:bpv'"},
                RefusedCase {"ColumnsWithAnEmptyKind",
                             {"--columns=1,2,3:"},
                             "--columns takes ellipsoidal, bpv or none, not ''"},
                RefusedCase {"UnknownDecimal",
                             {"--decimal", "dot"},
                             "--decimal takes point, comma or input, not 'dot'"}),
        [](const testing::TestParamInfo<RefusedCase> &row) { return row.param.name; });

} // namespace
