/*
 * Builds a random coordinate file for the round trip and records beside each data line the point
 * its digits mean. GenerateCase has ChooseStyle fix the choices for the whole file, makes Columns
 * that hold both the words to write and the value they say, and writes them as lines of Tokens. It
 * may then delete one token, and reads what is left by place, to learn what point a damaged line
 * now says. All randomness comes from the Chooser passed along, so a draw added, removed or moved
 * changes what the later draws decide for the same input bytes. The choosers at the end either use
 * up given bytes, compute numbers from a seed, or record another chooser's draws as bytes.
 */
#include "RoundTripInput.h"

#include "AngleUnits.h"
#include "PlaneAxes.h"
#include "SjtskConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace roundtrip {

namespace {

// ---------------------------------------------------------------------------
// What the files are made of

constexpr std::array<std::string_view, 6> kLatitudeNames = {"lat",   "latitude", "Lat",
                                                            "sirka", "šířka",    "wgs84_lat"};
constexpr std::array<std::string_view, 6> kLongitudeNames = {"lon",   "long",  "longitude",
                                                             "delka", "délka", "wgs84_lon"};
// Height names of each kind (batch/HeightKind.h): the ellipsoidal ones of
// each direction's input datum, the Bpv ones, and those that do not say;
// none with a blank, which would split a header split at blanks.
constexpr std::array<std::string_view, 5> kEllipsoidalNames = {"h", "h_ell", "hae", "wgs84_h_m",
                                                               "elipsoidická_výška"};
// Only the case of the letter tells "H" here from "h" among the ellipsoidal names, so neither list
// can be folded to one case without mixing the two kinds.
constexpr std::array<std::string_view, 4> kBpvNames = {"H", "bpv", "H_bpv", "výška_Bpv"};
constexpr std::array<std::string_view, 7> kUnsaidNames = {"height",   "vyska", "výška",    "ele",
                                                          "altitude", "z",     "elevation"};
constexpr std::array<std::string_view, 5> kPointNumberNames = {"cislo", "číslo", "ČÍSLO", "id",
                                                               "bod"};
// HeaderName uses up a name each time it gives one, so there must be at least as many names as
// extra columns under a header: two before the coordinates and two after them. With fewer, the
// last draw would be one out of nothing.
constexpr std::array<std::string_view, 4> kExtraNames = {"note", "date", "popis", "kod"};
// The plane columns of EPSG:5513 and of the Czech list order, and of EPSG:5514.
constexpr std::array<std::string_view, 3> kXNames = {"x_south_m", "X", "x"};
constexpr std::array<std::string_view, 3> kYNames = {"y_west_m", "Y", "y"};
constexpr std::string_view kEastingName = "easting_m";
constexpr std::string_view kNorthingName = "northing_m";
constexpr std::array<std::string_view, 3> kBesselHeightNames = {"h", "bessel_h_m", "h_bessel"};
constexpr std::array<std::string_view, 3> kInverseBpvNames = {"H", "bpv_h_m", "H [m]"};

// Names of places, none of them a hemisphere letter or starting with one
// and a digit.
constexpr std::array<std::string_view, 7> kPlaceNames = {"Praha", "Brno",   "Sněžka",  "kostel",
                                                         "Hrad",  "Ještěd", "rozcestí"};

constexpr std::array<DmsMarks, 5> kMarks = {{
        {"°", "'", "\""},
        {"°", "'", "''"},
        {"°", "′", "″"},  // primes
        {"º", "’", "”"},  // masculine ordinal, right quotation marks
        {"°", "´", "´´"}, // acute accents
}};
// The set of kMarks without the double quote, which a double-quoted field
// would have to double.
constexpr std::size_t kMarksWithoutDoubleQuote = 1;

// The area the points come from, in whole units: tenths of a degree and
// seconds of arc.
constexpr std::uint64_t kSouth_tenths = 486; // 48.6 degrees
// The span is exclusive at its end: 486 + 24 tenths puts latitudes from 48.6 up to, but not
// including, 51.0 degrees.
constexpr std::uint64_t kLatitudeSpan_tenths = 24;
constexpr std::uint64_t kWest_tenths = 121; // 12.1 degrees
// From 12.1 up to, but not including, 18.8 degrees.
constexpr std::uint64_t kLongitudeSpan_tenths = 67;
// A tenth of a degree is 6 minutes, or 360 seconds of arc.
constexpr std::uint64_t kSecondsPerTenth = 360;
// Reached itself, unlike the ends of the spans above: the draw of a height adds one to its count.
constexpr std::uint64_t kHighest_m = 1500;

// First and Second are the coordinates in the order written, not fixed axes: latitude and
// longitude forward, and inverse the two plane columns as the axis form orders them, so that
// Second is X in the Czech list order but Y in EPSG:5513.
enum class Kind { First, Second, Height, PointNumber, Name, QuotedName, Date, Number };

// A number of a column, as a part of an angle written between blanks or as
// a bare number.
struct Part
{
    long double value;
    // Tells how the number is written, not what it is worth: "5.0" sets it too. ReadParts refuses
    // an angle in which a number before the last has it.
    bool fraction; // written with decimals
};

struct Word
{
    std::string text;
    // Empty for a word that is no plain number, which includes an angle with its marks or letter
    // attached. Such a word has a meaning only as its whole column.
    std::optional<Part> part;
    char letter = 0; // a lone hemisphere letter
};

// What a column, or the words standing at its place in a damaged line, say
// as a coordinate.
struct Reading
{
    long double value = 0;
    char letter = 0;         // the hemisphere letter, 0 for none
    bool bareNumber = false; // a number alone, as heights and plane coordinates are written
};

struct Column
{
    Kind kind;
    std::vector<Word> words; // one, or the words of an angle written between blanks
    // Empty for names and dates. Coordinates and heights are always made with one, which
    // IntendedPoint relies on when it takes the value without a test.
    std::optional<Reading> reading;
};

// A token of a written line: one column, or where blanks split the
// columns, one word of an angle that spans blanks.
struct Token
{
    std::string text; // as written, quotes included
    // The index in Style::order of the column it was written from. It stays the same when other
    // tokens are deleted, which is how ReadPlaces knows what a token was before the damage.
    std::size_t column;
    std::optional<Part> part;
    char letter = 0;
};

// A line as written: its tokens and what stands before each (nothing
// before the first).
struct WrittenLine
{
    std::vector<Token> tokens;
    // As long as tokens at all times; gaps[i] belongs in front of tokens[i].
    std::vector<std::string> gaps;

    // Skips the first gap whatever it holds. After the first token is deleted, the gap at index 0
    // is the one that stood before the second, and writing it would start the line with a
    // delimiter.
    std::string Text() const
    {
        std::string text;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            text += (i > 0 ? gaps[i] : "") + tokens[i].text;
        return text;
    }

    // Takes the gap before the token along with it, so the line closes up and later columns move
    // one place to the left: "a;b;c" without b is "a;c", not "a;;c".
    void Delete(std::size_t token)
    {
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(token));
        gaps.erase(gaps.begin() + static_cast<std::ptrdiff_t>(token));
    }
};

// The choices made once for a file.
struct Style
{
    FileLayout layout;
    std::vector<Kind> order; // of the columns
    // Must be at least 1, since MakeAngle takes the power of ten of one less; ChooseStyle gives 4
    // to 9.
    int degreeDecimals = 4;
    int secondsDecimals = 0;
    int heightDecimals = 0;
    int planeDecimals = 2;
    bool leadingZeros = false;
    bool plusSign = false;
    bool blankRuns = false;
    bool spaceAfterDelimiter = false;
    bool quoteNames = false;
};

// One draw for each pick. The result refers into the array, so a caller that picks from a local
// array has to copy the item out before it returns. An item listed twice is twice as likely, which
// the weighted lists below use.
template<class T, std::size_t N> const T &Pick(Chooser &chooser, const std::array<T, N> &items)
{
    return items[chooser.Below(N)];
}

bool SplitAtBlanks(const FileLayout &layout)
{
    return layout.delimiter == batch::Delimiter::Blanks;
}

// Holds for exponents up to 19; the next power no longer fits 64 bits and would wrap around.
std::uint64_t PowerOfTen(int exponent)
{
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// units / 10^decimals with that many decimals, the whole part at least
// wholeWidth digits.
std::string Digits(std::uint64_t units, int decimals, char mark, std::size_t wholeWidth = 1)
{
    const std::uint64_t scale = PowerOfTen(decimals);
    std::string whole = std::to_string(units / scale);
    if (whole.size() < wholeWidth)
        whole.insert(0, wholeWidth - whole.size(), '0');
    // The return is needed as well as tidy: to_string gives at least one digit, so with no
    // decimals the padding below would subtract 1 from 0 and ask for an enormous count of zeros.
    if (decimals == 0)
        return whole;
    std::string fraction = std::to_string(units % scale);
    // Zeros lost by to_string are put back: 40005 with three decimals splits into 40 and 5, and is
    // written 40.005 rather than 40.5.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return whole + mark + fraction;
}

// The number Digits writes for the same units. Both start from one integer and there is a single
// division, so text and value cannot drift apart by rounding separately.
long double Value(std::uint64_t units, int decimals)
{
    return static_cast<long double>(units) / static_cast<long double>(PowerOfTen(decimals));
}

// Keeps the number twice: as the column's Reading, used while the column is whole, and as the
// word's Part, used when damage puts it together with words of other columns. The text comes with
// its sign and decimal mark already in it.
Column BareNumber(Kind kind, std::string text, long double value, bool fraction)
{
    return {kind, {{std::move(text), Part {value, fraction}, 0}}, Reading {value, 0, true}};
}

// ---------------------------------------------------------------------------
// Columns

Column MakeAngle(Chooser &chooser, const Style &style, Kind kind)
{
    // The angle is drawn as a whole number of units of its last written decimal, and text and
    // value are both derived from that, so the value is what the digits say and not a finer number
    // that was rounded for writing.
    const FileLayout &layout = style.layout;
    const bool latitude = kind == Kind::First;
    const char letter = latitude ? 'N' : 'E';
    const std::string letterText(1, letter);
    const std::uint64_t low_tenths = latitude ? kSouth_tenths : kWest_tenths;
    const std::uint64_t span_tenths = latitude ? kLatitudeSpan_tenths : kLongitudeSpan_tenths;

    if (layout.notation == Notation::Decimal || layout.notation == Notation::DecimalLetterBefore ||
        layout.notation == Notation::DecimalLetterAfter) {
        const int decimals = style.degreeDecimals;
        // With 4 decimals a tenth of a degree is 1000 units, so a latitude is drawn from 486000 to
        // 509999 and written 48.6000 to 50.9999.
        const std::uint64_t perTenth = PowerOfTen(decimals - 1);
        const std::uint64_t units = low_tenths * perTenth + chooser.Below(span_tenths * perTenth);
        const long double value = Value(units, decimals);
        const std::string digits = Digits(units, decimals, layout.decimalMark);
        if (layout.notation == Notation::Decimal)
            return BareNumber(kind, (style.plusSign ? "+" : "") + digits, value, true);
        const std::string text = layout.notation == Notation::DecimalLetterBefore
                ? letterText + digits
                : digits + letterText;
        // The letter is part of the word, so the word gets no Part, and the reading is not a bare
        // number: it cannot pass for a height or a plane coordinate.
        return {kind, {{text, std::nullopt, 0}}, Reading {value, letter, false}};
    }

    const int decimals = style.secondsDecimals;
    const std::uint64_t perSecond = PowerOfTen(decimals);
    const std::uint64_t units = low_tenths * kSecondsPerTenth * perSecond +
            chooser.Below(span_tenths * kSecondsPerTenth * perSecond);
    // Splitting whole units keeps the seconds below 60, where rounding them after the split could
    // give 60. With 2 decimals, 17766414 units are 49 degrees (17640000), 21 minutes (126000) and
    // 414 units left, which is 4.14 seconds.
    const std::uint64_t degrees = units / (3600 * perSecond);
    const std::uint64_t minutes = units % (3600 * perSecond) / (60 * perSecond);
    const std::uint64_t seconds_units = units % (60 * perSecond);
    const long double seconds = Value(seconds_units, decimals);
    const long double value = static_cast<long double>(degrees) +
            static_cast<long double>(minutes) / 60 + seconds / 3600;
    // Pads minutes and seconds only, "05" for 5; degrees in this area have two digits anyway. With
    // decimals the width counts the whole part, so 4.14 becomes 04.14.
    const std::size_t width = style.leadingZeros ? 2 : 1;
    const std::string degreesText = std::to_string(degrees);
    const std::string minutesText = Digits(minutes, 0, layout.decimalMark, width);
    const std::string secondsText = Digits(seconds_units, decimals, layout.decimalMark, width);
    // Zero where no letter is written, so the reading does not claim a hemisphere the line leaves
    // out.
    const char shownLetter = layout.letters == LetterPlace::None ? 0 : letter;

    if (layout.notation == Notation::MarkedDms) {
        std::string text = degreesText + std::string(layout.marks.degrees) + minutesText +
                std::string(layout.marks.minutes) + secondsText + std::string(layout.marks.seconds);
        if (layout.letters == LetterPlace::Before)
            text.insert(0, letterText);
        else if (layout.letters == LetterPlace::After)
            text += letterText;
        return {kind, {{text, std::nullopt, 0}}, Reading {value, shownLetter, false}};
    }

    // Between blanks.
    Column column {kind, {}, Reading {value, shownLetter, false}};
    // Here the letter is a word of its own. Where blanks split the columns it becomes a token too,
    // and damage can remove it, or one of the numbers, by itself.
    if (layout.letters == LetterPlace::Before)
        column.words.push_back({letterText, std::nullopt, letter});
    column.words.push_back({degreesText, Part {static_cast<long double>(degrees), false}, 0});
    column.words.push_back({minutesText, Part {static_cast<long double>(minutes), false}, 0});
    // Degrees and minutes are marked as whole and the seconds alone may have decimals. ReadParts
    // depends on that to notice when seconds have slipped into an earlier position.
    column.words.push_back({secondsText, Part {seconds, decimals > 0}, 0});
    if (layout.letters == LetterPlace::After)
        column.words.push_back({letterText, std::nullopt, letter});
    return column;
}

// The two plane columns of a random point, in the file's axis form.
std::array<Column, 2> MakePlane(Chooser &chooser, const Style &style)
{
    // Transforms a random WGS-84 point at height 0 instead of drawing X and Y directly, so the
    // pair lies in the same area as the forward points. Both columns come from one call because
    // they are two halves of one point.
    const FileLayout &layout = style.layout;
    constexpr std::uint64_t kNanodegreesPerTenth = 100'000'000;
    const double lat_deg =
            static_cast<double>(kSouth_tenths * kNanodegreesPerTenth +
                                chooser.Below(kLatitudeSpan_tenths * kNanodegreesPerTenth)) *
            1e-9;
    const double lon_deg =
            static_cast<double>(kWest_tenths * kNanodegreesPerTenth +
                                chooser.Below(kLongitudeSpan_tenths * kNanodegreesPerTenth)) *
            1e-9;
    const SjtskPosition p = Wgs84ToSjtsk(lat_deg * kDegree_rad, lon_deg * kDegree_rad, 0);
    const double scale = static_cast<double>(PowerOfTen(style.planeDecimals));
    // Rounds to the written decimals first, so the value kept is that of the digits and not of the
    // exact position. The cast needs coordinates that are not negative, which Krovak X and Y are
    // over this area; signs are added afterwards, by axis form.
    const auto units = [&](double metres) {
        return static_cast<std::uint64_t>(std::llround(metres * scale));
    };
    const std::uint64_t x = units(p.x_m);
    const std::uint64_t y = units(p.y_m);
    const auto column = [&](Kind kind, std::uint64_t magnitude, bool negative) {
        const long double value = Value(magnitude, style.planeDecimals);
        return BareNumber(kind,
                          (negative ? "-" : "") +
                                  Digits(magnitude, style.planeDecimals, layout.decimalMark),
                          negative ? -value : value, true);
    };
    // For X 1043000.25 and Y 743000.50 the columns are -743000.50 and -1043000.25 in EPSG:5514,
    // 743000.50 and 1043000.25 in the Czech list order, and 1043000.25 and 743000.50 in EPSG:5513.
    switch (layout.request.axes) {
    case batch::AxisForm::Epsg5514:
        return {column(Kind::First, y, true), column(Kind::Second, x, true)};
    case batch::AxisForm::CzechList:
        return {column(Kind::First, y, false), column(Kind::Second, x, false)};
    case batch::AxisForm::Epsg5513:
        break;
    }
    return {column(Kind::First, x, false), column(Kind::Second, y, false)};
}

// Two names joined by the delimiter, as a quoted column holds them.
std::string NamesWithDelimiter(Chooser &chooser, batch::Delimiter delimiter)
{
    // The result holds the very character that splits the file's columns, so it stays one column
    // only inside quotes; NeedsQuotes sees to that.
    const std::string first(Pick(chooser, kPlaceNames));
    const std::string second(Pick(chooser, kPlaceNames));
    switch (delimiter) {
    case batch::Delimiter::Tab:
        return first + "\t" + second;
    case batch::Delimiter::Semicolon:
        return first + "; " + second;
    case batch::Delimiter::Comma:
        return first + ", " + second;
    case batch::Delimiter::Blanks:
        break;
    }
    return first + " " + second;
}

// Makes a column that stands by itself. For First and Second it gives an angle, so it serves them
// in forward files only; MakeColumns puts the plane pair in their place for inverse ones.
Column MakeColumn(Chooser &chooser, const Style &style, Kind kind)
{
    const FileLayout &layout = style.layout;
    switch (kind) {
    case Kind::First:
    case Kind::Second:
        return MakeAngle(chooser, style, kind);
    case Kind::Height: {
        // The added 1 makes the top height possible: with 2 decimals the units run from 0 to
        // 150000, which is 0.00 to 1500.00.
        const std::uint64_t units =
                chooser.Below(kHighest_m * PowerOfTen(style.heightDecimals) + 1);
        return BareNumber(kind, Digits(units, style.heightDecimals, layout.decimalMark),
                          Value(units, style.heightDecimals), style.heightDecimals > 0);
    }
    case Kind::PointNumber: {
        // From 100 to 99999, so it has no decimals and is too large to be read as minutes or
        // seconds.
        const std::uint64_t number = 100 + chooser.Below(99'900);
        return BareNumber(kind, std::to_string(number), static_cast<long double>(number), false);
    }
    case Kind::Name:
        return {kind, {{std::string(Pick(chooser, kPlaceNames)), std::nullopt, 0}}, std::nullopt};
    case Kind::QuotedName:
        return {kind,
                {{NamesWithDelimiter(chooser, layout.delimiter), std::nullopt, 0}},
                std::nullopt};
    // The day stops at 28, so the date exists in every month and year.
    case Kind::Date: {
        char date[40];
        std::snprintf(date, sizeof date, "20%02u-%02u-%02u",
                      static_cast<unsigned>(chooser.Below(30)),
                      static_cast<unsigned>(1 + chooser.Below(12)),
                      static_cast<unsigned>(1 + chooser.Below(28)));
        return {kind, {{date, std::nullopt, 0}}, std::nullopt};
    }
    case Kind::Number:
        break;
    }
    // From one unit of the last decimal up to 99, so never zero: with 2 decimals, 0.01 to 99.00.
    // It carries a Part like any bare number, so in a damaged line it can be read as a height or
    // as part of an angle.
    const int decimals = static_cast<int>(chooser.Below(3));
    const std::uint64_t units = 1 + chooser.Below(99 * PowerOfTen(decimals));
    return BareNumber(kind, Digits(units, decimals, layout.decimalMark), Value(units, decimals),
                      decimals > 0);
}

std::vector<Column> MakeColumns(Chooser &chooser, const Style &style)
{
    std::vector<Column> columns;
    columns.reserve(style.order.size());
    // Drawn once before the loop and then handed out to First and Second. A pair drawn separately
    // for each column would mix two points.
    std::optional<std::array<Column, 2>> plane;
    if (style.layout.request.direction == batch::Direction::Inverse)
        plane = MakePlane(chooser, style);
    for (const Kind kind : style.order) {
        if (plane && kind == Kind::First)
            columns.push_back((*plane)[0]);
        else if (plane && kind == Kind::Second)
            columns.push_back((*plane)[1]);
        else
            columns.push_back(MakeColumn(chooser, style, kind));
    }
    return columns;
}

// ---------------------------------------------------------------------------
// Writing lines

std::string Gap(Chooser &chooser, const Style &style)
{
    // Without blank runs the gap is a single blank and costs no draw.
    if (SplitAtBlanks(style.layout))
        return std::string(style.blankRuns ? 1 + chooser.Below(3) : 1, ' ');
    std::string gap(1, batch::DelimiterChar(style.layout.delimiter));
    if (style.spaceAfterDelimiter)
        gap += ' ';
    return gap;
}

// The first test also catches numbers: "49,3512" in a file split at commas has to be quoted to
// stay one column. A name without the delimiter is quoted only if the file's style says so.
bool NeedsQuotes(std::string_view text, Kind kind, const Style &style)
{
    const char delimiter =
            SplitAtBlanks(style.layout) ? ' ' : batch::DelimiterChar(style.layout.delimiter);
    return text.find(delimiter) != std::string_view::npos || kind == Kind::QuotedName ||
            (kind == Kind::Name && style.quoteNames);
}

// How many tokens a column is written as.
std::size_t TokenCount(const Column &column, const FileLayout &layout)
{
    // Write and ReadPlaces both count with this and must agree. An angle of three numbers and a
    // letter is 4 tokens in a file split at blanks and 1 in any other.
    return SplitAtBlanks(layout) ? column.words.size() : 1;
}

WrittenLine Write(Chooser &chooser, const Style &style, const std::vector<Column> &columns)
{
    WrittenLine line;
    // Four is the most words a column has: degrees, minutes, seconds and a letter.
    line.tokens.reserve(4 * columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column &column = columns[i];
        if (TokenCount(column, style.layout) > 1) {
            // The words of one column share its index, so that they can be found together again
            // after a deletion.
            for (const Word &word : column.words)
                line.tokens.push_back({word.text, i, word.part, word.letter});
        } else {
            std::string text;
            for (const Word &word : column.words)
                text += (text.empty() ? "" : " ") + word.text;
            // Quotes inside the text are not doubled here, so a text that needs quoting must not
            // contain any. ChooseStyle keeps to that by changing the seconds mark where a decimal
            // comma gets an angle quoted.
            if (NeedsQuotes(text, column.kind, style))
                text = '"' + text + '"';
            // An angle joined into one field, such as "49 21 4.14" between semicolons, gets no
            // Part: it is lost or kept as a whole and is read through its column.
            const bool single = column.words.size() == 1;
            line.tokens.push_back({text, i, single ? column.words[0].part : std::nullopt,
                                   single ? column.words[0].letter : '\0'});
        }
    }
    line.gaps.reserve(line.tokens.size());
    // The gaps are drawn after all the tokens, one for each token but the first, whose gap stays
    // empty.
    for (std::size_t i = 0; i < line.tokens.size(); ++i)
        line.gaps.push_back(i > 0 ? Gap(chooser, style) : "");
    return line;
}

// The coordinate names depend on direction and axis form, the height's name on heightName as well.
// Every other kind but the point number takes a name out of extrasLeft, which the caller must
// start afresh for each header and which must not have run out.
std::string_view HeaderName(Chooser &chooser, const FileLayout &layout, Kind kind,
                            std::vector<std::string_view> &extrasLeft)
{
    const bool forward = layout.request.direction == batch::Direction::Forward;
    const bool eastNorth = layout.request.axes == batch::AxisForm::Epsg5514;
    // The form's first column is Y in the Czech list order.
    const bool firstIsY = layout.request.axes == batch::AxisForm::CzechList;
    switch (kind) {
    case Kind::First:
        if (forward)
            return Pick(chooser, kLatitudeNames);
        if (eastNorth)
            return kEastingName;
        return firstIsY ? Pick(chooser, kYNames) : Pick(chooser, kXNames);
    case Kind::Second:
        if (forward)
            return Pick(chooser, kLongitudeNames);
        if (eastNorth)
            return kNorthingName;
        return firstIsY ? Pick(chooser, kXNames) : Pick(chooser, kYNames);
    case Kind::Height:
        switch (layout.heightName) {
        case HeightName::Bpv:
            return forward ? Pick(chooser, kBpvNames) : Pick(chooser, kInverseBpvNames);
        case HeightName::Unsaid:
            return Pick(chooser, kUnsaidNames);
        case HeightName::Ellipsoidal:
            break;
        }
        return forward ? Pick(chooser, kEllipsoidalNames) : Pick(chooser, kBesselHeightNames);
    case Kind::PointNumber:
        return Pick(chooser, kPointNumberNames);
    case Kind::Name:
    case Kind::QuotedName:
    case Kind::Date:
    case Kind::Number:
        break;
    }
    const std::size_t index = chooser.Below(extrasLeft.size());
    const std::string_view name = extrasLeft[index];
    // Erased so that no two extra columns of a header share a name.
    extrasLeft.erase(extrasLeft.begin() + static_cast<std::ptrdiff_t>(index));
    return name;
}

// Gives one token for each column, even where the data lines write an angle as several. The index
// of a header token therefore is a column's place, not a count of words in the data.
WrittenLine WriteHeader(Chooser &chooser, const Style &style)
{
    std::vector<std::string_view> extrasLeft(kExtraNames.begin(), kExtraNames.end());
    WrittenLine line;
    for (std::size_t i = 0; i < style.order.size(); ++i) {
        line.tokens.push_back(
                {std::string(HeaderName(chooser, style.layout, style.order[i], extrasLeft)), i,
                 std::nullopt, 0});
        line.gaps.push_back(i > 0 ? Gap(chooser, style) : "");
    }
    return line;
}

// ---------------------------------------------------------------------------
// What a line says where the layout puts the coordinates

struct Places
{
    std::optional<std::size_t> first;
    std::optional<std::size_t> second;
    std::optional<std::size_t> height;
    // Without a header, a file without heights still has a number after
    // its coordinates read as the height: the place after them.
    std::optional<std::size_t> heightIfNumber;
};

// A kind that is not in the list leaves its place empty. For a damaged header that lost a
// coordinate's name, ReadPoint then finds no point.
Places PlacesOf(const std::vector<Kind> &kinds)
{
    Places places;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == Kind::First)
            places.first = i;
        else if (kinds[i] == Kind::Second)
            places.second = i;
        else if (kinds[i] == Kind::Height)
            places.height = i;
    }
    return places;
}

// Numbers and a letter that stand together at one place: degrees, minutes
// and seconds as an angle between blanks is read, or one bare number.
std::optional<Reading> ReadParts(std::span<const Token> tokens)
{
    // Accepts up to three numbers and one letter, the letter at any position. A fourth number, a
    // second letter, or a word that is neither, such as a name or an angle with marks, makes the
    // whole group unreadable.
    std::array<Part, 3> parts {};
    std::size_t count = 0;
    char letter = 0;
    for (const Token &token : tokens) {
        if (token.part && count < parts.size())
            parts[count++] = *token.part;
        else if (token.letter && !letter && !token.part)
            letter = token.letter;
        else
            return std::nullopt;
    }
    // A letter alone says no coordinate.
    if (count == 0)
        return std::nullopt;
    long double value = 0;
    long double unit = 1;
    // Each number counts a sixtieth of the one before: 49, 21 and 4.14 give 49 + 0.35 + 0.00115 =
    // 49.35115. The first may be of any size and sign, so a single plane coordinate such as
    // -743000.50 also passes.
    for (std::size_t i = 0; i < count; ++i) {
        // Only the last number has decimals; minutes and seconds stay below 60.
        if ((i + 1 < count && parts[i].fraction) || (i > 0 && parts[i].value >= 60) ||
            (i > 0 && parts[i].value < 0))
            return std::nullopt;
        value += parts[i].value / unit;
        unit *= 60;
    }
    // Two or three numbers, or a number with a letter, are an angle and may not serve as a height
    // or a plane coordinate.
    return Reading {value, letter, count == 1 && !letter};
}

// The readings at the places of a line's columns. Tokens of a column stay
// together: a column gone leaves its place to the next. Where angles are
// written between blanks without letters, nothing but the count of words
// tells where one ends, so the words are grouped by the counts of a clean
// line.
std::vector<std::optional<Reading>> ReadPlaces(const std::vector<Column> &columns,
                                               const std::vector<Token> &tokens,
                                               const FileLayout &layout)
{
    // Take "49 21 4 14 22 18 250" with the 21 lost. The clean counts are 3, 3 and 1, so the groups
    // become 49 4 14, which reads as another latitude, and 22 18 250, which is refused because 250
    // is no count of seconds. Nothing is left for the height's place.
    const bool byWordCount =
            SplitAtBlanks(layout) && layout.notation == Notation::BlankDmsWithoutLetters;
    std::vector<std::optional<Reading>> places;
    places.reserve(columns.size());
    std::size_t start = 0;
    std::size_t place = 0;
    while (start < tokens.size()) {
        std::size_t count = 1;
        if (byWordCount) {
            if (place >= columns.size())
                break;
            // The last group of a shortened line takes what tokens remain instead of running past
            // the end.
            count = std::min(TokenCount(columns[place], layout), tokens.size() - start);
        } else {
            // The count here is that of neighbouring tokens from one column. A column that was
            // deleted altogether has no token left to form a group, so the columns after it move
            // up one place.
            while (start + count < tokens.size() &&
                   tokens[start + count].column == tokens[start].column)
                ++count;
        }
        const std::span<const Token> group(tokens.data() + start, count);
        const Column &own = columns[group.front().column];
        // A group is whole when it is all the tokens of a single column, and then that column's
        // own reading holds. Otherwise the remaining words are read afresh: N 49 21 4.14 without
        // the 21 is N 49 4.14, or 49.069 degrees instead of 49.35115.
        const bool whole = std::all_of(group.begin(), group.end(),
                                       [&](const Token &token) {
                                           return token.column == group.front().column;
                                       }) &&
                count == TokenCount(own, layout);
        // A name or date adds an empty reading rather than none, so that the places after it keep
        // their numbers.
        places.push_back(whole ? own.reading : ReadParts(group));
        start += count;
        ++place;
    }
    return places;
}

// Gives a point only if both coordinates can be read at the places given. It does not look
// elsewhere in the line or swap the two, because its purpose is to say what the line means by
// position.
std::optional<Point> ReadPoint(const std::vector<std::optional<Reading>> &places, const Places &at,
                               const FileLayout &layout)
{
    // Brings three cases together as "nothing": the layout has no such place, the line ends before
    // it, and what stands there is no coordinate.
    const auto reading = [&](std::optional<std::size_t> index) -> std::optional<Reading> {
        if (!index || *index >= places.size())
            return std::nullopt;
        return places[*index];
    };
    const std::optional<Reading> first = reading(at.first);
    const std::optional<Reading> second = reading(at.second);
    if (!first || !second)
        return std::nullopt;

    Point point;
    if (layout.request.direction == batch::Direction::Forward) {
        // A letter of the other axis refutes the place: once columns have moved up and "E" stands
        // where the latitude belongs, the line says no point. No letter at all is accepted.
        if ((first->letter != 0 && first->letter != 'N' && first->letter != 'S') ||
            (second->letter != 0 && second->letter != 'E' && second->letter != 'W'))
            return std::nullopt;
        point.first = static_cast<double>(first->letter == 'S' ? -first->value : first->value);
        point.second = static_cast<double>(second->letter == 'W' ? -second->value : second->value);
    } else {
        // A plane coordinate is a lone number. FormToXy then turns the pair from the file's axis
        // form into X and Y, the order a Point of an inverse file holds.
        if (!first->bareNumber || !second->bareNumber)
            return std::nullopt;
        const batch::PlanePoint xy = batch::FormToXy(
                layout.request.axes,
                {static_cast<double>(first->value), static_cast<double>(second->value)});
        point.first = xy.first;
        point.second = xy.second;
    }
    // A line that ends before the height's place has none.
    if (at.height && *at.height < places.size()) {
        // At a place known to be the height's, anything but a bare number spoils the point.
        const std::optional<Reading> height = places[*at.height];
        if (!height || !height->bareNumber)
            return std::nullopt;
        point.height_m = static_cast<double>(height->value);
    } else if (at.heightIfNumber && *at.heightIfNumber < places.size()) {
        // At a place that is merely the one after the coordinates, something that is not a number
        // just means that the line has no height.
        const std::optional<Reading> height = places[*at.heightIfNumber];
        if (height && height->bareNumber)
            point.height_m = static_cast<double>(height->value);
    }
    return point;
}

// The point a clean line's digits mean.
Point IntendedPoint(const std::vector<Column> &columns, const FileLayout &layout)
{
    // Works from the columns and not from the tokens, so the answer for a damaged line is still
    // the point it was written for. Letters can be ignored because the points lie north and east,
    // where they change no sign.
    long double first = 0;
    long double second = 0;
    Point point;
    for (const Column &column : columns) {
        if (column.kind == Kind::First)
            first = column.reading->value;
        else if (column.kind == Kind::Second)
            second = column.reading->value;
        else if (column.kind == Kind::Height)
            point.height_m = static_cast<double>(column.reading->value);
    }
    if (layout.request.direction == batch::Direction::Forward) {
        point.first = static_cast<double>(first);
        point.second = static_cast<double>(second);
    } else {
        const batch::PlanePoint xy = batch::FormToXy(
                layout.request.axes, {static_cast<double>(first), static_cast<double>(second)});
        point.first = xy.first;
        point.second = xy.second;
    }
    return point;
}

// ---------------------------------------------------------------------------
// A file's choices

std::string_view KindName(Kind kind, const FileLayout &layout)
{
    const bool forward = layout.request.direction == batch::Direction::Forward;
    // EPSG:5514 is shown as "-Y" and "-X" because its easting and northing are Y and X negated.
    const std::array<std::string_view, 2> plane = layout.request.axes == batch::AxisForm::Epsg5514
            ? std::array<std::string_view, 2> {"-Y", "-X"}
            : layout.request.axes == batch::AxisForm::CzechList
            ? std::array<std::string_view, 2> {"Y", "X"}
            : std::array<std::string_view, 2> {"X", "Y"};
    switch (kind) {
    case Kind::First:
        return forward ? "lat" : plane[0];
    case Kind::Second:
        return forward ? "lon" : plane[1];
    case Kind::Height:
        return "h";
    case Kind::PointNumber:
        return "number";
    case Kind::Name:
        return "name";
    case Kind::QuotedName:
        return "\"name\"";
    case Kind::Date:
        return "date";
    case Kind::Number:
        break;
    }
    return "other-number";
}

// Leaves out PointNumber, which ChooseStyle places itself and at most once in a file.
Kind ExtraKind(Chooser &chooser)
{
    constexpr std::array<Kind, 4> kExtras = {Kind::Name, Kind::QuotedName, Kind::Date,
                                             Kind::Number};
    return Pick(chooser, kExtras);
}

Notation ForwardNotation(Chooser &chooser)
{
    // Weighted as such files are common.
    constexpr std::array<Notation, 11> kNotations = {
            Notation::Decimal,
            Notation::Decimal,
            Notation::Decimal,
            Notation::DecimalLetterBefore,
            Notation::DecimalLetterAfter,
            Notation::MarkedDms,
            Notation::MarkedDms,
            Notation::MarkedDms,
            Notation::BlankDmsWithLetters,
            Notation::BlankDmsWithLetters,
            Notation::BlankDmsWithoutLetters,
    };
    return Pick(chooser, kNotations);
}

// Draws everything that stays the same from line to line, and adjusts combinations that could be
// read in more than one way. Several choices are drawn even if the file makes no use of them, such
// as the axis form of a forward file; others are drawn only when a condition holds, so the number
// of draws differs between files.
Style ChooseStyle(Chooser &chooser)
{
    Style style;
    FileLayout &layout = style.layout;
    constexpr std::array<batch::AxisForm, 3> kForms = {
            batch::AxisForm::Epsg5513, batch::AxisForm::Epsg5514, batch::AxisForm::CzechList};
    constexpr std::array<batch::Delimiter, 4> kDelimiters = {
            batch::Delimiter::Tab, batch::Delimiter::Semicolon, batch::Delimiter::Comma,
            batch::Delimiter::Blanks};
    const bool inverse = chooser.Below(3) == 2;
    layout.request.direction = inverse ? batch::Direction::Inverse : batch::Direction::Forward;
    layout.request.axes = Pick(chooser, kForms);
    layout.delimiter = Pick(chooser, kDelimiters);
    layout.decimalMark = chooser.Below(3) == 2 ? ',' : '.';
    // With both in force, a number with decimals contains the delimiter and has to be quoted.
    const bool quotedDecimalComma =
            layout.delimiter == batch::Delimiter::Comma && layout.decimalMark == ',';

    layout.notation = inverse ? Notation::Plane : ForwardNotation(chooser);
    if (layout.notation == Notation::MarkedDms) {
        constexpr std::array<LetterPlace, 3> kPlaces = {LetterPlace::None, LetterPlace::Before,
                                                        LetterPlace::After};
        layout.letters = Pick(chooser, kPlaces);
        layout.marks = Pick(chooser, kMarks);
        // The angle will stand in double quotes, so its seconds mark must not be one; the
        // replacement set writes two apostrophes.
        if (quotedDecimalComma && layout.marks.seconds == "\"")
            layout.marks = kMarks[kMarksWithoutDoubleQuote];
    } else if (layout.notation == Notation::BlankDmsWithLetters) {
        layout.letters = chooser.OneIn(2) ? LetterPlace::Before : LetterPlace::After;
    }
    style.degreeDecimals = 4 + static_cast<int>(chooser.Below(6));
    style.secondsDecimals = static_cast<int>(chooser.Below(5));
    // "49 21 4,14 22 18" is as much a line split at blanks with the decimal
    // comma "4,14" as one split at commas; seconds with decimals tell.
    if (layout.delimiter == batch::Delimiter::Comma &&
        layout.notation == Notation::BlankDmsWithoutLetters && style.secondsDecimals == 0)
        style.secondsDecimals = 1;
    style.heightDecimals = static_cast<int>(chooser.Below(4));
    style.planeDecimals = 2 + static_cast<int>(chooser.Below(2));
    style.leadingZeros = chooser.OneIn(2);
    style.plusSign = chooser.OneIn(5);
    style.blankRuns = chooser.OneIn(2);
    // The last operand is a draw made only if the conditions before it hold, so files split at
    // tabs or blanks do not spend one here.
    style.spaceAfterDelimiter = (layout.delimiter == batch::Delimiter::Semicolon ||
                                 layout.delimiter == batch::Delimiter::Comma) &&
            !quotedDecimalComma && chooser.OneIn(6);
    style.quoteNames = chooser.OneIn(4);

    layout.height = chooser.Below(3) != 0;
    layout.header = chooser.OneIn(2);
    // A header's height name says its kind, or does not: then the kind is
    // given as --heights gives it, mostly, and now and then it is not.
    if (layout.height && layout.header) {
        constexpr std::array<HeightName, 4> kNames = {HeightName::Ellipsoidal,
                                                      HeightName::Ellipsoidal, HeightName::Bpv,
                                                      HeightName::Unsaid};
        layout.heightName = Pick(chooser, kNames);
        // The other names state their kind, so --heights is left unset for them. Of the four
        // choices for a name that states none, two say ellipsoidal, one says none, and one leaves
        // the kind unsaid.
        if (layout.heightName == HeightName::Unsaid) {
            constexpr std::array<std::optional<batch::HeightKind>, 4> kSaid = {
                    batch::HeightKind::Ellipsoidal, batch::HeightKind::Ellipsoidal,
                    batch::HeightKind::None, std::nullopt};
            layout.request.heights = Pick(chooser, kSaid);
        }
    }
    layout.crLf = chooser.OneIn(2);

    // Seven files in ten have no column here, the rest one or two. The vector starts out filled
    // with Kind::First, so the loop after it has to overwrite every entry, or the file would have
    // coordinates too many.
    std::vector<Kind> before(chooser.Below(10) < 7 ? 0 : 1 + chooser.Below(2));
    for (Kind &kind : before)
        kind = ExtraKind(chooser);
    std::vector<Kind> after(chooser.OneIn(2) ? 0 : 1 + chooser.Below(2));
    for (Kind &kind : after)
        kind = ExtraKind(chooser);
    // Counted before the point number goes in, which is recorded separately and is not one of
    // these.
    layout.extraColumns = before.size() + after.size();
    const std::uint64_t pointNumber = chooser.Below(4); // none, none, before, after
    layout.pointNumber = pointNumber >= 2;
    // The point number may take any position among the extra columns on its side, but it never
    // comes between the coordinates or between them and the height.
    if (pointNumber == 2)
        before.insert(before.begin() +
                              static_cast<std::ptrdiff_t>(chooser.Below(before.size() + 1)),
                      Kind::PointNumber);
    else if (pointNumber == 3)
        after.insert(after.begin() + static_cast<std::ptrdiff_t>(chooser.Below(after.size() + 1)),
                     Kind::PointNumber);
    // Without a header a number after the longitude is its height.
    const auto isNumber = [](Kind kind) {
        return kind == Kind::PointNumber || kind == Kind::Number;
    };
    // Exchanging keeps the columns drawn: a number followed by a date becomes a date followed by a
    // number. If all of them are numbers there is nothing to exchange, so a name is put in front
    // and counted as one more extra column.
    if (!layout.header && !layout.height && !after.empty() && isNumber(after.front())) {
        const auto other = std::find_if_not(after.begin(), after.end(), isNumber);
        if (other != after.end()) {
            std::iter_swap(after.begin(), other);
        } else {
            after.insert(after.begin(), Kind::Name);
            ++layout.extraColumns;
        }
    }

    // The coordinates and the height stand next to each other in this order. GenerateCase counts
    // on it when it takes the place after Second as that of a possible height.
    style.order = before;
    style.order.push_back(Kind::First);
    style.order.push_back(Kind::Second);
    if (layout.height)
        style.order.push_back(Kind::Height);
    style.order.insert(style.order.end(), after.begin(), after.end());
    layout.columnCount = style.order.size();
    layout.quotedDelimiter = std::find(style.order.begin(), style.order.end(), Kind::QuotedName) !=
            style.order.end();
    for (const Kind kind : style.order)
        layout.columns += std::string(layout.columns.empty() ? "" : " ") +
                std::string(KindName(kind, layout));
    return style;
}

std::string_view DelimiterName(batch::Delimiter delimiter)
{
    switch (delimiter) {
    case batch::Delimiter::Tab:
        return "tab";
    case batch::Delimiter::Semicolon:
        return "semicolon";
    case batch::Delimiter::Comma:
        return "comma";
    case batch::Delimiter::Blanks:
        break;
    }
    return "blanks";
}

std::string_view NotationName(Notation notation)
{
    switch (notation) {
    case Notation::Plane:
        return "plane metres";
    case Notation::Decimal:
        return "decimal degrees";
    case Notation::DecimalLetterBefore:
        return "decimal degrees, letter before";
    case Notation::DecimalLetterAfter:
        return "decimal degrees, letter after";
    case Notation::MarkedDms:
        return "marked DMS";
    case Notation::BlankDmsWithLetters:
        return "DMS between blanks with letters";
    case Notation::BlankDmsWithoutLetters:
        break;
    }
    return "DMS between blanks without letters";
}

std::string_view AxisFormName(batch::AxisForm form)
{
    switch (form) {
    case batch::AxisForm::Epsg5514:
        return "EPSG:5514";
    case batch::AxisForm::CzechList:
        return "Czech list";
    case batch::AxisForm::Epsg5513:
        break;
    }
    return "EPSG:5513";
}

} // namespace

// ---------------------------------------------------------------------------
// Choosers

std::uint64_t ByteChooser::Below(std::uint64_t count)
{
    // Uses the fewest whole bytes that can tell count values apart, lowest byte first: none for a
    // count of 1, one up to 256, two from 257. Bytes 0x39 and 0x05 with a count of 1000 make 1337,
    // and the result is 337. The count must not be 0, by which the last line would divide.
    std::uint64_t value = 0;
    int shift = 0;
    // A width of 8 bytes holds 2^64 values, counted as 0 here.
    for (std::uint64_t values = 1; shift < 64 && values < count && values != 0; shift += 8) {
        // Once the bytes have run out, the missing ones count as 0. An input of any length, even
        // an empty one, thus still gives a complete file, with further draws settling on the first
        // choice.
        if (!bytes_.empty()) {
            value |= static_cast<std::uint64_t>(bytes_.front()) << shift;
            bytes_ = bytes_.subspan(1);
        }
        values = shift + 8 < 64 ? values << 8 : 0;
    }
    // The remainder favours low results slightly: from one byte and a count of 10, each of 0 to 5
    // comes from 26 byte values and each of 6 to 9 from 25.
    return value % count;
}

// Moves the state on by one step for each call, whatever the count, so the same seed gives the
// same series of draws. The count must not be 0.
std::uint64_t SeededChooser::Below(std::uint64_t count)
{
    // SplitMix64 (Steele, Lea and Flood).
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return (z ^ (z >> 31)) % count;
}

// Passes the other chooser's draw through and notes it in the bytes ByteChooser would take for the
// same count. Replayed through a ByteChooser with the same counts in the same order, those bytes
// give the same values again.
std::uint64_t RecordingChooser::Below(std::uint64_t count)
{
    const std::uint64_t value = source_.Below(count);
    int shift = 0;
    // Has to step exactly as the loop in ByteChooser::Below does; a change to one alone would put
    // all later draws of a replay out of step. A draw of 337 out of 1000 is noted as 0x51, 0x01.
    for (std::uint64_t values = 1; shift < 64 && values < count && values != 0; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        values = shift + 8 < 64 ? values << 8 : 0;
    }
    return value;
}

// ---------------------------------------------------------------------------
// Files

RoundTripCase GenerateCase(Chooser &chooser)
{
    const Style style = ChooseStyle(chooser);
    const FileLayout &layout = style.layout;
    RoundTripCase result;
    // A copy, separate from the style's layout that the code below goes on reading. Damage to the
    // header is marked in the copy only.
    result.layout = layout;

    std::optional<WrittenLine> header;
    if (layout.header)
        header = WriteHeader(chooser, style);
    const std::size_t dataLines = 1 + chooser.Below(6);
    // Kept next to the written lines because damage changes only the latter: the columns still
    // hold what was meant, and both are needed to judge the line.
    std::vector<std::vector<Column>> columns;
    std::vector<WrittenLine> written;
    columns.reserve(dataLines);
    written.reserve(dataLines);
    for (std::size_t i = 0; i < dataLines; ++i) {
        columns.push_back(MakeColumns(chooser, style));
        written.push_back(Write(chooser, style, columns.back()));
    }

    // Damage: the header, or a data line other than the first of a file
    // without a header. The header counts as line 0 of the candidates.
    std::optional<std::size_t> damagedLine;
    if (chooser.OneIn(3)) {
        const std::size_t firstCandidate = header ? 0 : 1;
        // With a header and 4 data lines, 0 to 4 can be chosen, and a choice of 2 is the data line
        // at index 1. Without a header the choice is 1 to 3 and is itself the index, so the first
        // line stays whole. A single line without a header leaves no candidate, and the file is
        // not damaged after all.
        const std::size_t candidates = (header ? 1 : 0) + dataLines - firstCandidate;
        if (candidates > 0) {
            const std::size_t chosen = firstCandidate + chooser.Below(candidates);
            if (header && chosen == 0) {
                header->Delete(chooser.Below(header->tokens.size()));
                result.layout.headerDamaged = true;
            } else {
                const std::size_t line = chosen - (header ? 1 : 0);
                written[line].Delete(chooser.Below(written[line].tokens.size()));
                damagedLine = line;
            }
        }
    }

    Places places = PlacesOf(style.order);
    // The place right after the second coordinate, where a number would be taken for a height
    // although the file was written without one.
    if (!header && !layout.height)
        places.heightIfNumber = *places.second + 1;
    // With a header its names decide the places, and they are taken after the damage. If the
    // header of name, lat, lon loses the first name, lat is at place 0, where the data lines still
    // have the name, and no line says a point by position.
    if (header) {
        std::vector<Kind> named;
        for (const Token &token : header->tokens)
            named.push_back(style.order[token.column]);
        places = PlacesOf(named);
        GeneratedLine line;
        line.kind = LineKind::Header;
        line.text = header->Text();
        result.lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < dataLines; ++i) {
        GeneratedLine line;
        line.text = written[i].Text();
        line.intended = IntendedPoint(columns[i], layout);
        const std::vector<std::optional<Reading>> read =
                ReadPlaces(columns[i], written[i].tokens, layout);
        line.positional = ReadPoint(read, places, layout);
        // Without a header the first two columns might also be taken as the coordinates, and a
        // number in the third as the height. What the line says under that reading is kept too.
        if (!header)
            line.firstColumns = ReadPoint(read, {0, 1, std::nullopt, 2}, layout);
        // An empty damagedLine compares unequal to every index, so in a file without a damaged
        // data line the flag stays off.
        line.damaged = damagedLine == i;
        result.lines.push_back(std::move(line));
    }
    // Inserted last, so the indexes used above for columns, written lines and the damaged line
    // still match. It may land anywhere, even ahead of the header or at the end.
    if (chooser.OneIn(10)) {
        const auto at = static_cast<std::ptrdiff_t>(chooser.Below(result.lines.size() + 1));
        GeneratedLine blank;
        blank.kind = LineKind::Blank;
        blank.text = chooser.OneIn(2) ? "" : "  ";
        result.lines.insert(result.lines.begin() + at, std::move(blank));
    }

    // A last line without a break; not an empty one, which would then be no line.
    const GeneratedLine &last = result.lines.back();
    const bool lastBreak =
            chooser.Below(6) != 0 || (last.kind == LineKind::Blank && last.text.empty());
    const std::string_view lineBreak = layout.crLf ? "\r\n" : "\n";
    // Each line but the last always gets its break; the last gets one only if lastBreak says so.
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        result.text += result.lines[i].text;
        if (i + 1 < result.lines.size() || lastBreak)
            result.text += lineBreak;
    }
    return result;
}

// Makes control characters visible, and doubles the backslash so that a tab and the two characters
// "\t" written in the file look different. Bytes from 0x80 up pass unchanged, which keeps UTF-8
// names and degree marks readable.
std::string Shown(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        // Where char is signed, the bytes of "°" are negative and would count as below 0x20
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for the backslash, the x, two digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string DescribeLayout(const FileLayout &layout)
{
    const bool forward = layout.request.direction == batch::Direction::Forward;
    std::string text = forward ? "forward" : "inverse";
    text += ", " + std::string(AxisFormName(layout.request.axes));
    text += ", " + std::string(DelimiterName(layout.delimiter));
    text += layout.decimalMark == ',' ? ", decimal comma" : ", decimal point";
    text += ", " + std::string(NotationName(layout.notation));
    if (layout.notation == Notation::MarkedDms)
        text += " " + std::string(layout.marks.degrees) + std::string(layout.marks.minutes) +
                std::string(layout.marks.seconds);
    if (layout.notation == Notation::MarkedDms || layout.notation == Notation::BlankDmsWithLetters)
        text += layout.letters == LetterPlace::Before  ? ", letter before"
                : layout.letters == LetterPlace::After ? ", letter after"
                                                       : ", no letter";
    text += ", columns: " + layout.columns;
    text += layout.header ? (layout.headerDamaged ? ", damaged header" : ", header")
                          : ", no header";
    // Without a header no height name is written, so heightName says nothing about the file and is
    // left out.
    if (layout.header && layout.height) {
        text += layout.heightName == HeightName::Bpv      ? ", a Bpv height's name"
                : layout.heightName == HeightName::Unsaid ? ", a height's name of no kind"
                                                          : ", an ellipsoidal height's name";
        if (layout.request.heights)
            text += layout.request.heights == batch::HeightKind::None ? ", --heights none"
                                                                      : ", --heights ellipsoidal";
    }
    text += layout.crLf ? ", CR LF" : ", LF";
    return text;
}

// Nine decimals of a degree are about a tenth of a millimetre on the ground, finer than the three
// decimals given for metres. For an inverse point the numbers are X and Y whatever axis form the
// file has, since that is how a Point holds them.
std::string DescribePoint(const Point &point, batch::Direction direction)
{
    char text[96];
    if (direction == batch::Direction::Forward)
        std::snprintf(text, sizeof text, "%.9f %.9f %.3f", point.first, point.second,
                      point.height_m);
    else
        std::snprintf(text, sizeof text, "X %.3f Y %.3f %.3f", point.first, point.second,
                      point.height_m);
    return text;
}

} // namespace roundtrip
