// What a height column holds, and which heights each method takes. The
// program never guesses a height's kind: a header names it (ColumnNames.h),
// --heights says it, or, where no header names the columns, the third
// column holds the height the method's own output names beside the point
// (LineConverter.h): forward an ellipsoidal height, inverse a Bessel height
// for the default method and a Bpv height for the national ones.
//
//                      forward (WGS-84/ETRS89)   inverse (S-JTSK)
//   helmert            ellipsoidal               Bessel ellipsoidal
//   cuzk, jtsk03, gku  ellipsoidal or Bpv        Bpv
//
// A Bpv height forward becomes the ellipsoidal height through the method's
// geoid at the point; the default method has no geoid, and a national
// method's inverse takes no Bessel height, so an input that gives one of
// those stops with the reason.
#pragma once

#include "CoordinateLine.h"
#include "Method.h"

namespace batch {

enum class HeightKind {
    Ellipsoidal, // on the ellipsoid of the input's datum: WGS-84 (ETRS89) forward, Bessel inverse
    Bpv,         // a Baltic normal height after adjustment
    Unsaid,      // a height whose name does not say which
    None,        // not a height to use (--heights none): the column is passed through
};

// The height a line's third column holds where no header names it.
inline HeightKind UnnamedHeightKind(Method method, Direction direction)
{
    return direction == Direction::Inverse && HeightsAreBaltic(method) ? HeightKind::Bpv
                                                                       : HeightKind::Ellipsoidal;
}

// Whether the method converts points with a height of that kind.
inline bool TakesHeight(Method method, Direction direction, HeightKind kind)
{
    if (kind == HeightKind::Bpv)
        return HeightsAreBaltic(method);
    if (kind == HeightKind::Ellipsoidal)
        return direction == Direction::Forward || !HeightsAreBaltic(method);
    return kind == HeightKind::None;
}

} // namespace batch
