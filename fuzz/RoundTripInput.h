// Coordinate files for prepocet-batch made from a stream of random choices,
// each data line with the point it means: the making half of the round trip
// that fuzz_batch_roundtrip and tests/BatchRoundTripTest.cpp run
// (RoundTripCheck.h is the judging half). Nothing here looks inside the
// reader; the files are written the way people and programs write them.
//
// A file has one to six data lines for one direction, in one layout:
//  - forward, WGS-84 points over the Czech lands (latitude 48.6 to 51.0
//    degrees, longitude 12.1 to 18.8, height 0 to 1500 m or no height
//    column) in decimal degrees with 4 to 9 decimals (a sign, or a
//    hemisphere letter before or after), or degrees, minutes and seconds
//    with marks ("50°5'12.3\"N", "N50°5'12.3''", "50°05′12.3″",
//    "50º5’12.3”N", "50°5´12.3´´N") or between blanks, with letters or
//    without ("50 5 12.3 N", "50 5 12.3"), seconds with 0 to 4 decimals,
//    minutes and seconds with or without leading zeros;
//  - inverse, the S-JTSK plane coordinates of such a point to 2 or 3
//    decimals in one of the three axis forms, with a Bessel height or none;
// a header names the height by a name of its kind (ellipsoidal, on the
// Bessel ellipsoid inverse), by a Bpv name, which the converter's method
// cannot take, or by a name that says no kind, which the file's request
// then mostly says with --heights ellipsoidal or none;
// split at tabs, semicolons, commas or runs of blanks, with a decimal point
// or a decimal comma (in a file split at commas only inside double-quoted
// fields, "49,9","15,2"), with names (some quoted and holding the
// delimiter, "Praha, Hrad"), dates and other numbers around the
// coordinates, a point number before or after them, a header line of
// common names or none, LF or CR LF line breaks and now and then a blank
// line.
//
// Files that two readings fit are not made. Without a header a number
// right after the longitude is the height, so a file without heights then
// has no number there: a point number or another number would be a height
// to any reader. And angles between blanks without letters, in a file split
// at commas, have seconds with decimals: "49 21 4,14 22 18" is as much a
// line split at blanks with the decimal comma "4,14".
//
// Some files are damaged: one token deleted from one data line (a column,
// or where blanks split the columns, one word or one quoted column), or one
// name from the header. The first data line of a file without a header is
// never damaged: it alone shows the layout, and a damaged one is another
// layout that reads ("50.1;14.2" without its height is a file without
// heights).
//
// Every data line carries the point it means, the exact value of its digits
// (degrees + minutes / 60 + seconds / 3600; the height written, 0 without a
// height column), and what it says at the places where the layout (the
// header, or the first data line) puts the coordinates. The two are the
// same point on a clean line. On a damaged line the second is what is left
// at those places: "50 12.3 N" once "5" is gone from "50 5 12.3 N", the
// height 0 once the height, the line's last column, is gone, a number that
// has come to stand right after the coordinates as the height of a file
// without heights or header; or nothing, where that does not read as a
// point. Where blanks split angles without letters, only the count of words
// tells the columns apart, so the words left are taken in the counts of a
// clean line. Without a header the first line may not show the layout
// beyond doubt ("26.7;48.6665;14.7159" may be a latitude of 26.7 that
// fails), so what a line says in its first three columns is kept too.
#pragma once

#include "CoordinateLine.h"
#include "InputStart.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace roundtrip {

// A source of choices. Every choice of the generator is one call.
class Chooser
{
public:
    virtual ~Chooser() = default;

    // A number from 0 to count - 1; count is at least 1.
    virtual std::uint64_t Below(std::uint64_t count) = 0;

    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
};

// Choices from bytes, as libFuzzer gives them, so that its mutations steer
// the files: each choice takes as few bytes as its count needs (one up to
// 256, two up to 65536, ...), little-endian, modulo the count. Once the
// bytes run out every choice is 0, so any input, however short, makes a
// file.
class ByteChooser final : public Chooser
{
public:
    explicit ByteChooser(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }
    std::uint64_t Below(std::uint64_t count) override;

private:
    std::span<const std::uint8_t> bytes_;
};

// Choices from a seed (SplitMix64): the same files on every platform.
class SeededChooser final : public Chooser
{
public:
    explicit SeededChooser(std::uint64_t seed) : state_(seed) { }
    std::uint64_t Below(std::uint64_t count) override;

private:
    std::uint64_t state_;
};

// Another chooser's choices, recorded as the bytes from which a ByteChooser
// makes the same ones: a seeded file as a seed of the fuzz target.
class RecordingChooser final : public Chooser
{
public:
    explicit RecordingChooser(Chooser &source) : source_(source) { }
    std::uint64_t Below(std::uint64_t count) override;
    const std::vector<std::uint8_t> &Bytes() const { return bytes_; }

private:
    Chooser &source_;
    std::vector<std::uint8_t> bytes_;
};

// Forward: the latitude and longitude in degrees; inverse: X (southing) and
// Y (westing) in metres, whatever the axis form they are written in. The
// height in metres, 0 where the line has none.
struct Point
{
    double first = 0;
    double second = 0;
    double height_m = 0;

    bool operator==(const Point &) const = default;
};

enum class Notation {
    Plane,                  // inverse: metres
    Decimal,                // 50.0868, +50.0868
    DecimalLetterBefore,    // N50.0868
    DecimalLetterAfter,     // 50.0868N
    MarkedDms,              // 50°5'12.3"N, letter before, after or none
    BlankDmsWithLetters,    // 50 5 12.3 N or N 50 5 12.3
    BlankDmsWithoutLetters, // 50 5 12.3
};

enum class LetterPlace { None, Before, After };

// The kind of height a header's name for the height column says.
enum class HeightName { Ellipsoidal, Bpv, Unsaid };

// The marks of degrees, minutes and seconds of MarkedDms.
struct DmsMarks
{
    std::string_view degrees;
    std::string_view minutes;
    std::string_view seconds;
};

// What a file is made of: what the rules of which lines must convert look
// at, and what a report shows.
struct FileLayout
{
    // The direction and axis form, and --heights where the height's name
    // does not say its kind; columns never given.
    batch::FormatRequest request;
    batch::Delimiter delimiter = batch::Delimiter::Blanks;
    char decimalMark = '.';
    Notation notation = Notation::Decimal;
    LetterPlace letters = LetterPlace::None; // of MarkedDms and BlankDmsWithLetters
    DmsMarks marks;                          // of MarkedDms
    bool height = false;
    HeightName heightName = HeightName::Ellipsoidal; // of a header's height
    bool pointNumber = false;
    std::size_t extraColumns = 0; // names, dates and other numbers
    std::size_t columnCount = 2;  // of a clean data line, an angle spanning blanks as one
    bool quotedDelimiter = false; // a quoted column holds the delimiter
    bool header = false;
    bool headerDamaged = false;
    bool crLf = false;
    std::string columns; // the columns in order, for reports: "cislo lat lon h note"
};

enum class LineKind { Header, Data, Blank };

struct GeneratedLine
{
    LineKind kind = LineKind::Data;
    std::string text; // without its line break
    // Data lines only:
    Point intended;                  // the point its digits mean
    std::optional<Point> positional; // what it says where the layout puts the coordinates
    // Without a header: what it says in its first three columns, the places
    // a reader takes without a header to tell it otherwise (the third a
    // height where it is a number).
    std::optional<Point> firstColumns;
    bool damaged = false;
};

struct RoundTripCase
{
    FileLayout layout;
    std::string text;
    std::vector<GeneratedLine> lines; // every line of text, in order
};

RoundTripCase GenerateCase(Chooser &chooser);

// A text as a report shows it: tabs, CRs and other control bytes escaped,
// UTF-8 kept.
std::string Shown(std::string_view text);

// The layout in words: "forward, EPSG:5513, semicolon, decimal comma, ...".
std::string DescribeLayout(const FileLayout &layout);

// The point as a report shows it: degrees to 9 decimals and metres to 3,
// "50.086750000 14.425027778 300.000".
std::string DescribePoint(const Point &point, batch::Direction direction);

} // namespace roundtrip
