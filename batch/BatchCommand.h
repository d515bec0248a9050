// The prepocet-batch command: reads the files named on its command line, or
// standard input, converts every line, writes the lines to standard output
// or to the file of --output, and reports on standard error.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace batch {

struct Console
{
    std::istream &in;
    std::ostream &out;
    std::ostream &err;
    // Where the progress bar may be drawn.
    bool errIsTerminal = false;
    bool outIsTerminal = false;
};

inline constexpr int kExitAllConverted = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsageOrFileError = 2;

// Runs the command with the arguments after the program's name and returns
// its exit status.
int RunBatch(std::span<const std::string> args, const Console &console);

} // namespace batch
