// What a header's column names say about the columns: which holds the
// latitude, the longitude and the height (forward), or the plane
// coordinates and the height (inverse). A name the program does not know
// says nothing: its column is passed through as it stands.
//
// Names are compared after folding: letters in lower case, Czech letters
// without their accents (in UTF-8 or Windows-1250), a unit in brackets at
// the end dropped ("h [m]", "Y (m)"), and runs of blanks, "_", "-" and "."
// taken as one "_": so "Šířka", "sirka", "Zem. šířka" and "zem_sirka" are
// names of the latitude. A height's name says its kind (HeightKind.h):
// "h", "h_ell", "hae" ellipsoidal, "H", "bpv", "H_bpv" Bpv, and "ele",
// "altitude", "height", "z", "vyska" neither; a name that is the single
// letter, with or without "_m" or a unit in brackets, is told by its case.
#pragma once

#include "CoordinateLine.h"
#include "HeightKind.h"
#include "Method.h"

#include <optional>
#include <string>
#include <string_view>

namespace batch {

enum class ColumnRole {
    Other,
    First,  // forward the latitude; inverse the axis form's first column
    Second, // forward the longitude; inverse the form's second column
    Height, // of the kind HeightKindOfName gives
};

struct NameContext
{
    Direction direction = Direction::Forward;
    AxisForm axes = AxisForm::Epsg5513;
    Method method = Method::Helmert;
    // Whether the header is UTF-8; otherwise its bytes are Windows-1250.
    bool utf8 = true;
};

ColumnRole RoleOfName(std::string_view name, const NameContext &context);

// The kind of height a name of ColumnRole::Height says.
HeightKind HeightKindOfName(std::string_view name, const NameContext &context);

// A name as it is compared: "Zem. šířka [°]" gives "zem_sirka".
std::string FoldName(std::string_view name, bool utf8);

// The usual names of a role, for messages: "lat, latitude, sirka".
std::string_view UsualNames(ColumnRole role, const NameContext &context);

// The axis form whose plane columns the name is, if it is one of
// another form than the context's: a hint for a header of another form.
std::optional<AxisForm> OtherFormOfName(std::string_view name, const NameContext &context);

} // namespace batch
