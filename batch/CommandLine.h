// The options of prepocet-batch.
#pragma once

#include "CoordinateLine.h"
#include "HeightKind.h"
#include "Method.h"
#include "PlaneAxes.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace batch {

// Which decimal separator the results have.
enum class DecimalOutput {
    Point,
    Comma,
    LikeInput, // a comma when the first data line's coordinates have one
};

struct Options
{
    Direction direction = Direction::Forward;
    // The window's transformation unless the national one is asked for, so
    // that the window and the batch converter agree.
    Method method = Method::Helmert;
    std::optional<std::string> gridFolder; // as --grids gives it
    // The plane coordinates' form, of the results forward and of the input
    // inverse. EPSG:5513, X then Y, is what the window shows and what the
    // program wrote before the form could be chosen.
    AxisForm axes = AxisForm::Epsg5513;
    std::optional<CoordinateColumns> columns; // as --columns gives them
    // What the height column holds, as --heights or --columns' ":KIND"
    // says: ellipsoidal, Bpv or none.
    std::optional<HeightKind> heights;
    DecimalOutput decimal = DecimalOutput::Point;
    bool dms = false;
    bool anyPoint = false;
    std::optional<std::string> outputPath;
    std::vector<std::string> inputs; // "-" is standard input; none means it alone
    // The converting threads, as --threads gives them; else one for each
    // processor the program may use, up to four.
    std::optional<unsigned> threads;
    bool help = false;
    bool version = false;
};

// A command line that cannot be followed; the message says why, in the
// user's language.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program's name. Throws UsageError.
Options ParseCommandLine(std::span<const std::string> args);

// The text that --help shows, in the user's language.
std::string HelpText();

} // namespace batch
