/*
 * Decides from a header name what its column holds, by folding the name to a plain lower-case form
 * and searching fixed lists chosen by direction and axis form. RoleOfName, HeightKindOfName and
 * OtherFormOfName each fold the name afresh and keep no state, so they may be called in any order.
 * The first two share KindOfHeightName, so a name has a kind exactly where it counts as a height.
 * That step needs the unfolded name as well, since folding loses the case that tells "H" from "h".
 * UsualNames goes the other way, from a role to names fit for a message.
 */
#include "ColumnNames.h"

#include "Windows1250.h"

#include <algorithm>
#include <array>

namespace batch {

namespace {

// Known names, folded. The results' own names (bessel_lat_deg, x_south_m
// forward, ...) are left out where they are results: the program's output
// read again takes its input columns, not its results.
constexpr std::array<std::string_view, 19> kLatitudeNames = {
        "lat",
        "latitude",
        "lat_deg",
        "lat_dms",
        "sirka",
        "zem_sirka",
        "zemepisna_sirka",
        "b",
        "phi",
        "wgs84_lat",
        "wgs_84_lat",
        "wgs84_lat_deg",
        "wgs84_lat_dms",
        "wgs84_latitude",
        "etrs89_lat",
        "etrs_89_lat",
        "etrs89_lat_deg",
        "etrs89_lat_dms",
        "gps_lat",
};
// The array's size has to match its entries. A larger one would fill up with empty names, which a
// blank header field, folded to nothing, would then match.
constexpr std::array<std::string_view, 21> kLongitudeNames = {
        "lon",
        "long",
        "lng",
        "longitude",
        "lon_deg",
        "lon_dms",
        "delka",
        "zem_delka",
        "zemepisna_delka",
        "l",
        "lambda",
        "wgs84_lon",
        "wgs_84_lon",
        "wgs84_lon_deg",
        "wgs84_lon_dms",
        "wgs84_longitude",
        "etrs89_lon",
        "etrs_89_lon",
        "etrs89_lon_deg",
        "etrs89_lon_dms",
        "gps_lon",
};
// Heights, by the kind their names say. "h" and "h_m" are told apart
// from "H" and "H_m" by their case (KindOfHeightName): in Czech practice
// H is a normal height and h an ellipsoidal one. The results' own heights
// forward (bessel_h_m, bpv_h_m) are results, and left out.
constexpr std::array<std::string_view, 13> kEllipsoidalForwardNames = {
        "h_ell",         "hel",
        "hae",           "ellipsoidal_height",
        "ellipsoidal_h", "elipsoidicka_vyska",
        "wgs84_h",       "wgs84_h_m",
        "etrs89_h",      "etrs89_h_m",
        "gps_h",         "h_wgs84",
        "h_etrs89",
};
// Inverse the input heights stand on the Bessel ellipsoid, so the Bessel names count here. The
// WGS-84 and ETRS89 names are absent, so inverse "wgs84_h" gets the role Other.
constexpr std::array<std::string_view, 9> kEllipsoidalInverseNames = {
        "h_ell",         "hel",
        "hae",           "ellipsoidal_height",
        "ellipsoidal_h", "elipsoidicka_vyska",
        "bessel_h",      "bessel_h_m",
        "h_bessel",
};
constexpr std::array<std::string_view, 5> kBpvForwardNames = {"bpv", "bpv_h", "h_bpv", "vyska_bpv",
                                                              "bpv_vyska"};
// Unlike the forward list this one has "bpv_h_m": that column is a result forward but an input
// inverse, so forward output can be read back.
constexpr std::array<std::string_view, 6> kBpvInverseNames = {"bpv",   "bpv_h",     "bpv_h_m",
                                                              "h_bpv", "vyska_bpv", "bpv_vyska"};
// Heights that do not say which: a GPS unit's "ele" and "altitude" are
// mostly above some geoid, and "vyska" is any.
constexpr std::array<std::string_view, 17> kUnsaidHeightNames = {
        "ele",      "elev",       "elevation", "elevation_m",     "alt",        "alt_m",
        "altitude", "altitude_m", "height",    "height_m",        "z",          "z_m",
        "msl",      "vyska",      "vyska_m",   "nadmorska_vyska", "nadm_vyska",
};
// Plane coordinates: X a southing and Y a westing, or the EPSG:5514 pair.
constexpr std::array<std::string_view, 6> kSouthingNames = {"x",       "x_m",     "x_south_m",
                                                            "x_sjtsk", "sjtsk_x", "x_jtsk"};
constexpr std::array<std::string_view, 6> kWestingNames = {"y",       "y_m",     "y_west_m",
                                                           "y_sjtsk", "sjtsk_y", "y_jtsk"};
// "x" and "y" stand both here and in the southing and westing lists. The context's axis form
// decides which pair of lists RoleOfName searches, so the two meanings don't collide.
constexpr std::array<std::string_view, 5> kEastingNames = {"x", "e", "easting", "easting_m",
                                                           "east"};
constexpr std::array<std::string_view, 5> kNorthingNames = {"y", "n", "northing", "northing_m",
                                                            "north"};

// Compares whole names byte for byte, so the name has to be folded first and list entries have to
// be written in folded form: an entry such as "Lat" or "lat-deg" could not match.
template<std::size_t N>
bool IsIn(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Windows-1250 letters of Czech and Slovak to their base letters.
char BaseLetter(unsigned char c)
{
    // The byte comes in as unsigned char because plain char may be signed, and a negative value
    // would match none of the cases from 0x80 up.
    switch (c) {
    case 0xC1:
    case 0xE1:
    case 0xC4:
    case 0xE4:
        return 'a';
    case 0xC8:
    case 0xE8:
        return 'c';
    case 0xCF:
    case 0xEF:
        return 'd';
    case 0xC9:
    case 0xE9:
    case 0xCC:
    case 0xEC:
        return 'e';
    case 0xCD:
    case 0xED:
        return 'i';
    case 0xBC:
    case 0xBE:
    case 0xC5:
    case 0xE5:
        return 'l';
    case 0xD2:
    case 0xF2:
        return 'n';
    case 0xD3:
    case 0xF3:
    case 0xD4:
    case 0xF4:
        return 'o';
    case 0xC0:
    case 0xE0:
    case 0xD8:
    case 0xF8:
        return 'r';
    case 0x8A:
    case 0x9A:
        return 's';
    case 0x8D:
    case 0x9D:
        return 't';
    case 0xDA:
    case 0xFA:
    case 0xD9:
    case 0xF9:
        return 'u';
    case 0xDD:
    case 0xFD:
        return 'y';
    case 0x8E:
    case 0x9E:
        return 'z';
    default:
        // ASCII capitals are lowered by arithmetic, which no locale can change. Digits, signs and
        // bytes without a case above pass through as they are.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.';
}

// The name without a unit in brackets at its end: "h [m]" is "h".
std::string_view WithoutUnit(std::string_view name)
{
    // Blanks after the bracket go first, or "h [m] " would not be seen to end in one.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    if (name.empty() || (name.back() != ']' && name.back() != ')'))
        return name;
    const char opening = name.back() == ']' ? '[' : '(';
    // Searching from the end drops just the last bracket pair: "Y (a) (m)" becomes "Y (a) ".
    const std::size_t start = name.rfind(opening);
    // A bracket without its opening partner stays, and so does a name that is nothing but a
    // bracket, as "[m]" would otherwise become empty. The blank left before the cut is dealt with
    // in FoldName.
    return start == std::string_view::npos || start == 0 ? name : name.substr(0, start);
}

} // namespace

// Works in three steps: the unit is cut, the text is brought to one byte a letter, then each byte
// is folded. The list entries depend on this result, so a change to the folding has to be carried
// into them.
std::string FoldName(std::string_view name, bool utf8)
{
    name = WithoutUnit(name);
    // BaseLetter looks at single bytes, while UTF-8 spends two on an accented letter, so UTF-8
    // names are converted first.
    const std::string bytes = utf8 ? EncodeWindows1250(name) : std::string(name);
    std::string folded;
    for (const char c : bytes) {
        if (IsSeparator(c)) {
            // A separator adds "_" just after a letter or other kept byte, so leading ones vanish
            // and runs shrink to one: the ". " in "Zem. sirka" gives "zem_sirka".
            if (!folded.empty() && folded.back() != '_')
                folded += '_';
        } else {
            folded += BaseLetter(static_cast<unsigned char>(c));
        }
    }
    // At most one "_" can be left at the end, so one removal is enough: "h [m]" is cut to "h ",
    // folds to "h_" and ends as "h". A name of separators alone gives an empty string.
    if (!folded.empty() && folded.back() == '_')
        folded.pop_back();
    return folded;
}

namespace {

// The first letter of a name, blanks before it aside.
char FirstLetter(std::string_view name)
{
    // Skips the same blanks as WithoutUnit; a name of blanks alone gives the null character, which
    // equals no letter.
    const std::size_t first = name.find_first_not_of(" \t");
    return first == std::string_view::npos ? '\0' : name[first];
}

// An empty result means the name is no height at all, while Unsaid means a height whose kind the
// name leaves open. Callers rely on that difference.
std::optional<HeightKind> KindOfHeightName(std::string_view name, std::string_view folded,
                                           const NameContext &context)
{
    // The folded name has lost its case, so the name as written decides: "H [m]" and "h [m]" both
    // fold to "h", yet give Bpv and Ellipsoidal.
    if (folded == "h" || folded == "h_m")
        return FirstLetter(name) == 'H' ? HeightKind::Bpv : HeightKind::Ellipsoidal;
    const bool forward = context.direction == Direction::Forward;
    if (forward ? IsIn(kEllipsoidalForwardNames, folded) : IsIn(kEllipsoidalInverseNames, folded))
        return HeightKind::Ellipsoidal;
    if (forward ? IsIn(kBpvForwardNames, folded) : IsIn(kBpvInverseNames, folded))
        return HeightKind::Bpv;
    if (IsIn(kUnsaidHeightNames, folded))
        return HeightKind::Unsaid;
    return std::nullopt;
}

} // namespace

// Forward looks for latitude, longitude and height; inverse for a height and the plane pair of the
// context's axis form. Latitude names are not searched inverse, so "lat" is then Other.
ColumnRole RoleOfName(std::string_view name, const NameContext &context)
{
    const std::string folded = FoldName(name, context.utf8);
    if (context.direction == Direction::Forward) {
        if (IsIn(kLatitudeNames, folded))
            return ColumnRole::First;
        if (IsIn(kLongitudeNames, folded))
            return ColumnRole::Second;
        // The test asks whether there is a kind, not which one, so a height of kind Unsaid still
        // gets the Height role and the caller can ask for its kind.
        return KindOfHeightName(name, folded, context) ? ColumnRole::Height : ColumnRole::Other;
    }
    if (KindOfHeightName(name, folded, context))
        return ColumnRole::Height;
    // With Epsg5514 "x" is taken as an easting and "x_south_m" is unknown; with the other two
    // forms "x" is a southing and "easting" is unknown.
    const bool x = context.axes == AxisForm::Epsg5514 ? IsIn(kEastingNames, folded)
                                                      : IsIn(kSouthingNames, folded);
    const bool y = context.axes == AxisForm::Epsg5514 ? IsIn(kNorthingNames, folded)
                                                      : IsIn(kWestingNames, folded);
    // The form's first column is X in EPSG:5513 and the easting in
    // EPSG:5514, Y in the Czech list order.
    if (x)
        return context.axes == AxisForm::CzechList ? ColumnRole::Second : ColumnRole::First;
    if (y)
        return context.axes == AxisForm::CzechList ? ColumnRole::First : ColumnRole::Second;
    return ColumnRole::Other;
}

// A name that is no height gives Unsaid too, so RoleOfName has to be asked first to tell the two
// apart.
HeightKind HeightKindOfName(std::string_view name, const NameContext &context)
{
    return KindOfHeightName(name, FoldName(name, context.utf8), context)
            .value_or(HeightKind::Unsaid);
}

// The views point to string literals and so stay valid for the whole run. The texts are written by
// hand apart from the lists: a name dropped from a list has to go here too.
std::string_view UsualNames(ColumnRole role, const NameContext &context)
{
    const bool forward = context.direction == Direction::Forward;
    switch (role) {
    case ColumnRole::First:
        if (forward)
            return "lat, latitude, sirka";
        return context.axes == AxisForm::Epsg5514     ? "x, easting, easting_m"
                : context.axes == AxisForm::CzechList ? "y, y_west_m"
                                                      : "x, x_south_m";
    case ColumnRole::Second:
        if (forward)
            return "lon, longitude, delka";
        return context.axes == AxisForm::Epsg5514     ? "y, northing, northing_m"
                : context.axes == AxisForm::CzechList ? "x, x_south_m"
                                                      : "y, y_west_m";
    case ColumnRole::Height:
        if (forward)
            return "h, h_ell, H, bpv";
        // Inverse the method settles which height the input is meant to hold, so the suggestion
        // follows it.
        return HeightsAreBaltic(context.method) ? "H, bpv, bpv_h_m" : "h, bessel_h_m";
    case ColumnRole::Other:
        break;
    }
    return "";
}

// Gives a hint just where a name belongs to one group of lists alone: "easting" under Epsg5513
// suggests Epsg5514, while "x" is in both groups and suggests nothing.
std::optional<AxisForm> OtherFormOfName(std::string_view name, const NameContext &context)
{
    if (context.direction == Direction::Forward)
        return std::nullopt;
    const std::string folded = FoldName(name, context.utf8);
    const bool planeName = IsIn(kSouthingNames, folded) || IsIn(kWestingNames, folded);
    const bool gisName = IsIn(kEastingNames, folded) || IsIn(kNorthingNames, folded);
    // The southing and westing names serve both EPSG:5513 and the Czech list, and the name cannot
    // tell them apart; Epsg5513 stands for both. For the same reason neither of those two forms
    // suggests the other.
    if (context.axes == AxisForm::Epsg5514 && planeName && !gisName)
        return AxisForm::Epsg5513;
    if (context.axes != AxisForm::Epsg5514 && gisName && !planeName)
        return AxisForm::Epsg5514;
    return std::nullopt;
}

} // namespace batch
