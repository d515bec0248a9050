// The options of prepocet-batch.
#pragma once

#include "CoordinateLine.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace batch {

struct Options
{
    Direction direction = Direction::Forward;
    std::optional<std::string> outputPath;
    std::vector<std::string> inputs; // "-" is standard input; none means it alone
    bool help = false;
    bool version = false;
};

// A command line that cannot be followed; the message says why.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program's name. Throws UsageError.
Options ParseCommandLine(std::span<const std::string> args);

// The text that --help shows.
extern const char *const kHelpText;

} // namespace batch
