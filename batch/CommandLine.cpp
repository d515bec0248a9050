/*
 * Turns the program's arguments into an Options value and builds the help text. ParseCommandLine
 * walks the arguments once, hands each option's value to a Read function that checks and converts
 * it, and leaves the checks that involve two options until the walk is done. Bad input ends the
 * parse at the first fault with a UsageError holding a translated message, so a caller gets either
 * complete options or none. The help text states names, limits and defaults in its own words, so a
 * change to what the parser accepts has to be made there as well.
 */
#include "CommandLine.h"

#include "Messages.h"

#include <algorithm>

namespace batch {

// Each paragraph goes through Translate by itself, so an edit to one leaves the texts of the
// others as they were. The raw strings keep their line breaks and leading blanks, which form the
// aligned option table.
std::string HelpText()
{
    // One text a paragraph, each ending with a line break; a blank line
    // between them.
    const char *const paragraphs[] = {
            Translate(R"(Usage: prepocet-batch [OPTION...] [FILE...]
)"),
            Translate(
                    R"(Converts coordinates line by line between WGS-84 and the Czech system S-JTSK
(Bessel ellipsoid, Krovak projection) with the arithmetic of the Prepocet
window: the 7-parameter Helmert transformation, accurate to about 1 m in
the Czech Republic and 3.5-5.5 m in Slovakia against the national
realisations of S-JTSK.
)"),
            Translate(R"(Forward, the default: each line holds a WGS-84 latitude and longitude and
optionally an ellipsoidal height in metres. Angles may be decimal degrees
with a sign or a hemisphere letter, or degrees, minutes and seconds:
  decimal with a sign    50.0833 14.4167 300
  decimal with a letter  50.0833N;14.4167E
  with °, ' and "        50°5'0"N,14°25'0"E,300
  as the window writes   N50°5'2.812''<tab>E14°25'3.928''<tab>300
  separated by blanks    50 5 0 N 14 25 0 E 300
Each line gets the Bessel latitude and longitude (degrees, 9 decimals), the
Bessel height and the plane coordinates (metres, 3 decimals).
)"),
            Translate(R"(Inverse (--inverse): each line holds S-JTSK plane coordinates in metres in
the form of --axes and optionally a height on the Bessel ellipsoid. Each
line gets the WGS-84 latitude and longitude (degrees, 9 decimals) and
ellipsoidal height (metres, 3 decimals).
)"),
            Translate(R"(Heights: a height column's name says which height it holds, or --heights
says it. Ellipsoidal heights are h, h_ell, hae, ellipsoidal height (inverse
on the Bessel ellipsoid: h, bessel_h_m); Baltic normal heights (Bpv) are H,
bpv, H_bpv, vyska Bpv; names such as ele, elevation, alt, altitude, height,
z, msl, vyska and nadmorska vyska do not say, and stop the input until
--heights ellipsoidal, --heights bpv or --heights none (the column is kept
as it is and not used) is given. Without a header the third column holds
the height the output names beside the point. Forward, the national
methods take Bpv heights too, through their geoid, and then give the
ellipsoidal height; the default method has no geoid and takes none. Without
a height the results are those of a height of 0 and the height results stay
empty; the summary says how far that moves the points.
)"),
            Translate(R"(The national method (--method cuzk): ČÚZK's transformation between ETRS89
(which WGS 84 matches to about a metre) and S-JTSK with Baltic heights
(Bpv), good to a few centimetres: the Helmert transformation into S-JTSK/05,
the Modified Krovak projection, ČÚZK's correction table to S-JTSK and the
CR-2005 geoid. Forward, each line gets the plane coordinates and the Bpv
height; inverse, each line holds the plane coordinates and a Bpv height and
gets the ETRS89 latitude, longitude and ellipsoidal height. A point outside
the correction table or the geoid fails. The grids are built into the
program; --grids reads ČÚZK's GeoTIFF files from a folder instead, where the
program has libtiff (not on Windows).
)"),
            Translate(R"(Slovakia's national methods, from GKÚ's definitions, with the same columns:
--method jtsk03 goes between ETRS89 and S-JTSK [JTSK03], GKÚ's realisation,
by the Helmert transformation EPSG:8365 (exact, its inverse too) and the
Krovak projection; --method gku adds GKÚ's shift grid (EPSG:8364) to the
S-JTSK of the Slovak cadastre, accurate to 0.05 m. Both give Bpv heights
from the DVRM05 quasigeoid (EPSG:8361), good to a few centimetres. A point
outside Slovakia or outside a grid fails. The grids are built in; --grids
reads GKÚ's GeoTIFF files from a folder instead, as above.
)"),
            Translate(R"(Plane coordinates (--axes), for the results forward and the input inverse:
  epsg5513  X then Y, both positive: X a southing, Y a westing (the default,
            as the window shows them); columns x_south_m and y_west_m
  epsg5514  easting = -Y then northing = -X, both negative, as GIS software
            and the national web services use them; columns easting_m and
            northing_m
  czech     Y then X, both positive, as Czech coordinate lists write them;
            columns y_west_m and x_south_m
)"),
            Translate(
                    R"(Columns are split at tabs, semicolons, commas or runs of blanks; a column in
double quotes may hold the delimiter. A first line none of whose fields
could be a coordinate is a header: it is kept, and one is added when there
is none. Which column is which comes from --columns, or else from the
header's names (lat, lon, h, sirka, delka, ...; inverse x, y, h, or easting,
northing with --axes epsg5514), or else, without a header, from the first
line's shape: two columns are the point, three the point and its height.
Any other column is kept as it is. Every line must have the header's (or
the first line's) number of columns. Every tab ends a column; only blanks
run together. Input numbers may have a decimal comma unless the columns are
split at commas and the number is not in double quotes. The output repeats
each line, with empty columns for those it lacks, and adds the result
columns and an error column with the same delimiter. A line that cannot be
converted keeps its result columns empty and says why in the error column;
every input line gives one output line, and blank lines are copied. Lines
may end in LF, CR LF or CR.
)"),
            Translate(R"(A point outside the area S-JTSK serves (47.2 to 51.6 degrees north, 11.6 to
23.1 east) fails, as it is most likely a slip such as swapped latitude and
longitude, unless --any-point is given.
)"),
            Translate(R"(Options:
  -i, --inverse          convert S-JTSK plane coordinates to WGS-84
      --method METHOD    helmert (default: the window's 7-parameter Helmert
                         transformation, about 1 m in the Czech Republic,
                         3.5-5.5 m in Slovakia), cuzk (ČÚZK's national
                         transformation with Bpv heights, a few
                         centimetres), jtsk03 (GKÚ's, to S-JTSK [JTSK03])
                         or gku (GKÚ's national transformation, 0.05 m)
      --grids FOLDER     read the national method's grids from FOLDER
      --axes FORM        epsg5513 (default), epsg5514 or czech
  -c, --columns A,B[,H[:KIND]]
                         the columns, counted from 1, of the latitude and
                         longitude (inverse: the plane coordinates in the
                         order of --axes) and of the height, with its kind
                         as --heights takes it (2,3,4:bpv)
      --heights KIND     what the height column holds: ellipsoidal, bpv
                         (Baltic normal heights) or none (not a height to
                         use: the column is kept as it is)
      --any-point        convert points outside the area S-JTSK serves
      --dms              write latitudes and longitudes as the window does,
                         N50°5'2.812''
      --decimal SEP      the results' decimal separator: point (default),
                         comma, or input (a comma when the first data line
                         has one); a comma needs columns not split at commas
  -o, --output FILE      write to FILE, which is replaced only once the whole
                         output is written; a device, a pipe or /dev/stdout
                         is written in place (default: standard output)
      --threads N        convert on N threads beside the one that reads and
                         writes, 1 to 64 (default: one a processor the
                         program may use, at most 4)
  -h, --help             show this help and exit
      --version          show the version and exit
)"),
            Translate(R"(Reads each FILE in turn, standard input when there is none or for "-", into
one output with the first's header; every FILE must have the first's layout
(delimiter, columns and header line). A summary goes to standard error,
naming the first failed lines, with a progress bar when standard error is a
terminal and the output is not.
)"),
            Translate(R"(Exit status:
  0  every line converted
  1  some lines failed
  2  a usage or file error
)"),
    };
    std::string text;
    for (const char *paragraph : paragraphs) {
        // The blank line goes before a paragraph instead of after it, so the text neither starts
        // nor ends with one.
        if (!text.empty())
            text += '\n';
        text += paragraph;
    }
    return text;
}

namespace {

// Changes A to Z alone and keeps the other bytes, so UTF-8 letters come through whole and the
// result does not depend on the locale.
std::string LowerCase(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Takes the form in upper or lower case, with or without "epsg" and its colon, so "EPSG:5514" and
// "5514" mean the same. The message quotes the value as typed, not the lowered copy.
AxisForm ReadAxisForm(const std::string &value)
{
    const std::string form = LowerCase(value);
    if (form == "epsg5514" || form == "epsg:5514" || form == "5514")
        return AxisForm::Epsg5514;
    if (form == "epsg5513" || form == "epsg:5513" || form == "5513")
        return AxisForm::Epsg5513;
    if (form == "czech" || form == "yx")
        return AxisForm::CzechList;
    throw UsageError(
            FormatText(Translate("--axes takes epsg5514, epsg5513 or czech, not '%s'"), {value}));
}

// Compares the value as typed, without LowerCase, so "point" is taken and "Point" is refused.
DecimalOutput ReadDecimalOutput(const std::string &value)
{
    if (value == "point")
        return DecimalOutput::Point;
    if (value == "comma")
        return DecimalOutput::Comma;
    if (value == "input")
        return DecimalOutput::LikeInput;
    throw UsageError(
            FormatText(Translate("--decimal takes point, comma or input, not '%s'"), {value}));
}

// Column numbers as people count them, from 1, to at most this: no
// coordinate list has more columns.
constexpr std::size_t kMostColumns = 1000;

// Both --heights and the end of --columns lead here; the option's name is passed in so that the
// message points to the one the user typed.
HeightKind ReadHeightKind(const std::string &value, const char *option)
{
    const std::string kind = LowerCase(value);
    if (kind == "ellipsoidal")
        return HeightKind::Ellipsoidal;
    if (kind == "bpv")
        return HeightKind::Bpv;
    if (kind == "none")
        return HeightKind::None;
    throw UsageError(
            FormatText(Translate("%s takes ellipsoidal, bpv or none, not '%s'"), {option, value}));
}

// "2,3,4" or "2,3,4:bpv": the columns, and the height's kind if given.
CoordinateColumns ReadColumns(const std::string &given, std::optional<HeightKind> &heights)
{
    const std::size_t colon = given.find(':');
    // Without a colon the position is npos, and substr then takes the whole text.
    const std::string value = given.substr(0, colon);
    std::vector<std::size_t> numbers;
    std::size_t start = 0;
    // The comparison includes the end of the text so that a trailing comma is noticed: "2,3,"
    // leaves start at 4, equal to the size, and the empty number found there is refused. An empty
    // value is refused in the same way on the first pass.
    while (start <= value.size()) {
        std::size_t end = value.find(',', start);
        if (end == std::string::npos)
            end = value.size();
        const std::string number = value.substr(start, end - start);
        std::size_t read = 0;
        for (const char c : number) {
            // The size is tested before the next digit is added, so read can't go beyond 1000 * 10
            // + 9 = 10009 and no length of input overflows it. With "12345" read is 1234 when the
            // 5 comes up, and the loop stops there.
            if (c < '0' || c > '9' || read > kMostColumns) {
                // Columns count from 1, so 0 can mark a refused number and the range check below
                // catches it along with a typed 0. A number such as 1001 leaves the loop normally
                // and fails on the upper limit.
                read = 0;
                break;
            }
            read = read * 10 + static_cast<std::size_t>(c - '0');
        }
        if (number.empty() || read < 1 || read > kMostColumns)
            throw UsageError(FormatText(Translate("--columns takes two or three column numbers "
                                                  "from 1 to %s such as 2,3,4, not '%s'"),
                                        {std::to_string(kMostColumns), value}));
        // From here on columns count from 0: "2,3,4" is kept as 1, 2, 3.
        numbers.push_back(read - 1);
        start = end + 1;
    }
    if (numbers.size() < 2 || numbers.size() > 3)
        throw UsageError(FormatText(
                Translate("--columns takes two or three column numbers such as 2,3,4, not '%s'"),
                {value}));
    // Sorting brings equal numbers side by side for adjacent_find. It is done on a copy because
    // the order in numbers says which column is which.
    std::vector<std::size_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        throw UsageError(FormatText(Translate("--columns names a column twice in '%s'"), {value}));
    CoordinateColumns columns {numbers[0], numbers[1], std::nullopt};
    if (numbers.size() == 3)
        columns.height = numbers[2];
    // A kind needs a height column, so "2,3:bpv" is refused. "2,3,4:" passes this test but hands
    // ReadHeightKind an empty kind, which it refuses.
    if (colon != std::string::npos) {
        if (!columns.height)
            throw UsageError(FormatText(
                    Translate("--columns gives a height's kind without its column in '%s'"),
                    {given}));
        heights = ReadHeightKind(given.substr(colon + 1), "--columns");
    }
    return columns;
}

// Threads beyond this would only wait for the one that reads and writes.
constexpr unsigned kMostThreads = 64;

// Reads digits by hand, so a sign, a blank or a trailing letter is refused instead of skipped. The
// limit also stands as "1 to 64" in the help text, which has to change along with kMostThreads.
unsigned ReadThreadCount(const std::string &value)
{
    unsigned count = 0;
    bool digits = !value.empty();
    for (const char c : value) {
        // As in ReadColumns the limit is tested before the next digit is added, so count stays at
        // or below 64 * 10 + 9 = 649. "100" passes through the loop and is refused by the range
        // check after it.
        if (c < '0' || c > '9' || count > kMostThreads) {
            digits = false;
            break;
        }
        count = count * 10 + static_cast<unsigned>(c - '0');
    }
    if (!digits || count < 1 || count > kMostThreads)
        throw UsageError(FormatText(Translate("--threads takes a number from 1 to %s, not '%s'"),
                                    {std::to_string(kMostThreads), value}));
    return count;
}

// The accented spelling is compared as the bytes of this source file, so it matches an argument in
// the same encoding.
Method ReadMethod(const std::string &value)
{
    const std::string method = LowerCase(value);
    if (method == "helmert")
        return Method::Helmert;
    if (method == "cuzk" || method == "čúzk")
        return Method::Cuzk;
    if (method == "jtsk03")
        return Method::Jtsk03;
    if (method == "gku")
        return Method::Gku;
    throw UsageError(FormatText(Translate("--method takes helmert, cuzk, jtsk03 or gku, not '%s'"),
                                {value}));
}

} // namespace

// The arguments come without the program's own name: the walk starts at index 0 and would take
// that name for an input file. Options and files may be mixed, and the files keep their order.
Options ParseCommandLine(std::span<const std::string> args)
{
    Options options;
    bool optionsEnded = false;
    // These flags record that an option has been seen, whatever value it set. --output, --threads
    // and --grids need none, as their fields in options are empty until a value comes.
    bool axesGiven = false, columnsGiven = false, decimalGiven = false, methodGiven = false,
         heightsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // An option that takes a value: "--name VALUE", "--name=VALUE" or
        // "-x VALUE"; the value, or nothing when arg is not this option.
        const auto value = [&](std::string_view name,
                               std::string_view shortName) -> std::optional<std::string> {
            // The "=" is part of what is compared, so an option whose name merely begins with this
            // one does not match.
            const std::string withEquals = std::string(name) + "=";
            // "--axes=czech" gives "czech", and "--axes=" gives an empty string, not nothing: the
            // option did match, and the code that takes the value decides whether empty will do.
            if (arg.starts_with(withEquals))
                return arg.substr(withEquals.size());
            // A short name has to be an argument of its own: "-o out.csv" works, while "-oout.csv"
            // matches nothing and ends as an unknown option.
            if (arg != name && (shortName.empty() || arg != shortName))
                return std::nullopt;
            // The next argument is taken whatever it looks like, so "-o -" passes "-" on as the
            // value, and "--axes --dms" fails in ReadAxisForm with "--dms" as its value.
            if (i + 1 >= args.size())
                throw UsageError(FormatText(name == "--output" ? Translate("%s needs a file name")
                                                               : Translate("%s needs a value"),
                                            {arg}));
            // Moves the loop's own index, captured by reference, past the value so that it is not
            // read again as a file or an option. The chain below calls this lambda for one option
            // after another, and it moves the index just for the one that matches.
            return args[++i];
        };
        const auto once = [](bool &given, std::string_view name) {
            if (given)
                throw UsageError(FormatText(Translate("%s given twice"), {name}));
            given = true;
        };
        // This test comes first so that after "--" an argument such as "--dms" is a file name. A
        // lone "-" also counts as an input, although it starts like an option.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            options.inputs.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-i" || arg == "--inverse") {
            // The options without a value set a fixed state, so giving one twice does no harm and
            // is not refused.
            options.direction = Direction::Inverse;
        } else if (arg == "-h" || arg == "--help") {
            // Parsing goes on after --help and --version, so a bad argument later on still throws,
            // and the caller acts on these two once the whole line has been read.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--dms") {
            options.dms = true;
        } else if (arg == "--any-point") {
            options.anyPoint = true;
        } else if (const auto path = value("--output", "-o")) {
            if (options.outputPath)
                throw UsageError(FormatText(Translate("%s given twice"), {"--output"}));
            // The lambda reports a missing value; this catches one that is there but empty, as in
            // "--output=".
            if (path->empty())
                throw UsageError(FormatText(Translate("%s needs a file name"), {"--output"}));
            options.outputPath = *path;
        } else if (const auto axes = value("--axes", "")) {
            once(axesGiven, "--axes");
            options.axes = ReadAxisForm(*axes);
        } else if (const auto columns = value("--columns", "-c")) {
            once(columnsGiven, "--columns");
            // The kind goes to a local first, so that a column list without one leaves a kind set
            // by --heights in place.
            std::optional<HeightKind> kind;
            options.columns = ReadColumns(*columns, kind);
            if (kind) {
                // The end of --columns and --heights set the same field and so share one flag: "-c
                // 2,3,4:bpv --heights bpv" is refused in either order, even when both name the
                // same kind.
                once(heightsGiven, "--heights");
                options.heights = kind;
            }
        } else if (const auto heights = value("--heights", "")) {
            once(heightsGiven, "--heights");
            options.heights = ReadHeightKind(*heights, "--heights");
        } else if (const auto decimal = value("--decimal", "")) {
            once(decimalGiven, "--decimal");
            options.decimal = ReadDecimalOutput(*decimal);
        } else if (const auto method = value("--method", "")) {
            once(methodGiven, "--method");
            options.method = ReadMethod(*method);
        } else if (const auto threads = value("--threads", "")) {
            // The field itself shows the repeat. ReadThreadCount returns at least 1, and no value
            // here means that --threads was not given.
            if (options.threads)
                throw UsageError(FormatText(Translate("%s given twice"), {"--threads"}));
            options.threads = ReadThreadCount(*threads);
        } else if (const auto folder = value("--grids", "")) {
            if (options.gridFolder)
                throw UsageError(FormatText(Translate("%s given twice"), {"--grids"}));
            if (folder->empty())
                throw UsageError(Translate("--grids needs a folder"));
            options.gridFolder = *folder;
        } else {
            // Reached by an argument that starts with "-" and matches nothing above. A file with
            // such a name has to follow "--" or be written with a path, such as "./-data.txt".
            throw UsageError(FormatText(Translate("unknown option '%s'"), {arg}));
        }
    }
    // Has to wait until the walk is over, as --method may come after --grids on the line.
    if (options.gridFolder && options.method == Method::Helmert)
        throw UsageError(Translate("--grids serves only --method cuzk, jtsk03 or gku"));
    // The entry "-" stands for standard input, so later code finds at least one input in the list.
    if (options.inputs.empty())
        options.inputs.push_back("-");
    return options;
}

} // namespace batch
