/*
 * Turns the problem code of a GridFileError into one translated sentence, filling its placeholders
 * with the error's path, its detail or both.
 */
#include "GridFileMessage.h"

#include "Messages.h"

namespace batch {

// A grid file's problem in the user's language.
std::string GridFileMessage(const GridFileError &error)
{
    const std::string &path = error.Path();
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // GridProblem without a case; at run time such a value would get the geoid message at the end.
    switch (error.Problem()) {
    case GridProblem::NotFound:
        return FormatText(Translate("the grid file '%s' was not found"), {path});
    case GridProblem::Unreadable:
        // Values fill the placeholders in order, so the path must come before the detail.
        return FormatText(Translate("the grid file '%s' cannot be read: %s"),
                          {path, error.Detail()});
    case GridProblem::NotRegularFile:
        return FormatText(Translate("the grid file '%s' cannot be read: it is not a regular file"),
                          {path});
    case GridProblem::NotTiff:
        return FormatText(Translate("the grid file '%s' is not a readable TIFF file"), {path});
    case GridProblem::NotFloatStrips:
        return FormatText(Translate("the grid file '%s' does not hold a grid of 32-bit "
                                    "floating-point values in strips"),
                          {path});
    case GridProblem::NoNodeSpacing:
        return FormatText(Translate("the grid file '%s' has no node spacing (GeoTIFF pixel scale)"),
                          {path});
    case GridProblem::NoPosition:
        return FormatText(Translate("the grid file '%s' has no position (GeoTIFF tie point)"),
                          {path});
    case GridProblem::RowUnreadable:
        // Detail() changes its meaning with the problem: here it is the row, so "12" gives "(row
        // 12)", while for MoreNodesThanData it is the grid's size.
        return FormatText(Translate("the grid file '%s' could not be read (row %s)"),
                          {path, error.Detail()});
    case GridProblem::MoreNodesThanData:
        // TRANSLATORS: the second %s is the nodes' columns and rows, "20000 x 20000".
        return FormatText(Translate("the grid file '%s' claims %s nodes, more than its data can "
                                    "hold"),
                          {path, error.Detail()});
    case GridProblem::NoReader:
        return FormatText(Translate("the grid file '%s' cannot be read: this build of the "
                                    "program has no GeoTIFF reader"),
                          {path});
    // This grid has no file to name, so the detail alone fills the message.
    case GridProblem::NotAGrid:
        return FormatText(Translate("a grid built into the program is not one: %s"),
                          {error.Detail()});
    case GridProblem::TableNotTwoOffsets:
        return Translate("the correction table must hold two offsets a node");
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case GridProblem::GeoidNotOneHeight:
        break;
    }
    return Translate("the geoid model must hold one height a node");
}

} // namespace batch
