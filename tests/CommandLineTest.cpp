// The options of prepocet-batch, and the command lines it refuses.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using batch::Direction;

struct OptionsCase
{
    const char *name;
    std::vector<std::string> args;
    Direction direction;
    std::optional<std::string> output;
    std::vector<std::string> inputs;
    bool help, version;
};

void PrintTo(const OptionsCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(CommandLine, ReadsItsOptions)
{
    const OptionsCase &c = GetParam();
    const batch::Options options = batch::ParseCommandLine(c.args);
    EXPECT_EQ(options.direction, c.direction);
    EXPECT_EQ(options.outputPath, c.output);
    EXPECT_EQ(options.inputs, c.inputs);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
}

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

struct RefusedCase
{
    const char *name;
    std::vector<std::string> args;
    const char *message;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLineRefusal : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(CommandLineRefusal, SaysWhy)
{
    const RefusedCase &c = GetParam();
    try {
        batch::ParseCommandLine(c.args);
        FAIL() << "accepted";
    } catch (const batch::UsageError &error) {
        EXPECT_STREQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Refusals, CommandLineRefusal,
        testing::Values(
                RefusedCase {"UnknownOption", {"--reverse"}, "unknown option '--reverse'"},
                RefusedCase {"OutputWithoutName", {"a", "--output"}, "--output needs a file name"},
                RefusedCase {"EmptyOutputName", {"--output="}, "--output needs a file name"},
                RefusedCase {"OutputTwice", {"-o", "a", "-o", "b"}, "--output given twice"}),
        [](const testing::TestParamInfo<RefusedCase> &row) { return row.param.name; });

} // namespace
