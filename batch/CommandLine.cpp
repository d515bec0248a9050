#include "CommandLine.h"

namespace batch {

const char *const kHelpText = R"(Usage: prepocet-batch [--inverse] [--output FILE] [FILE...]

Converts coordinates line by line between WGS-84 and the Czech system S-JTSK
(Bessel ellipsoid, Krovak projection) with the arithmetic of the Prepocet
window.

Forward, the default: each line holds a WGS-84 latitude and longitude and
optionally an ellipsoidal height in metres (0 when absent). Angles may be
decimal degrees with a sign or a hemisphere letter, or degrees, minutes and
seconds:
    50.0833 14.4167 300          50.0833N;14.4167E
    50°5'0"N,14°25'0"E,300       N50°5'2.812''<tab>E14°25'3.928''<tab>300
    50 5 0 N 14 25 0 E 300
Each line gets the Bessel latitude and longitude (degrees, 9 decimals), the
Bessel height and the S-JTSK X and Y (metres, 3 decimals).

Inverse (--inverse): each line holds S-JTSK X and Y in metres (both positive
over the Czech lands, X to the south, Y to the west) and optionally a height
on the Bessel ellipsoid. Each line gets the WGS-84 latitude and longitude
(degrees, 9 decimals) and ellipsoidal height (metres, 3 decimals).

Columns are split at tabs, semicolons, commas or runs of blanks, as the first
data line shows; further columns are kept and not read. A first line of
words is a header: it is kept, and one is added when there is none. Input
numbers may have a decimal comma unless the columns are split at commas.
The output repeats each line and adds the result columns and an error
column with the same delimiter; its decimal separator is always ".",
whatever the locale. A line that cannot be converted keeps its result
columns empty and says why in the error column; every input line gives one
output line, and blank lines are copied.

Options:
  -i, --inverse        convert S-JTSK X, Y to WGS-84
  -o, --output FILE    write to FILE, which is replaced only once the whole
                       output is written (default: standard output)
  -h, --help           show this help and exit
      --version        show the version and exit

Reads each FILE in turn, standard input when there is none or for "-".
A summary goes to standard error, with a progress bar on a terminal.
Exit status: 0 when every line converted, 1 when some failed, 2 for a usage
or file error.
)";

Options ParseCommandLine(std::span<const std::string> args)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            options.inputs.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-i" || arg == "--inverse") {
            options.direction = Direction::Inverse;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "-o" || arg == "--output" || arg.starts_with("--output=")) {
            if (options.outputPath)
                throw UsageError("--output given twice");
            if (arg.starts_with("--output=")) {
                options.outputPath = arg.substr(std::string("--output=").size());
            } else if (i + 1 < args.size()) {
                options.outputPath = args[++i];
            } else {
                throw UsageError(arg + " needs a file name");
            }
            if (options.outputPath->empty())
                throw UsageError("--output needs a file name");
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (options.inputs.empty())
        options.inputs.push_back("-");
    return options;
}

} // namespace batch
