// The save dialog of the results file. It remembers the full path that the
// user last confirmed and offers it as the initial name the next time.
#pragma once

#include <QString>

class TSaveDialog
{
public:
    // The form's one entry with its patterns.
    static const QString Filter;
    // Appended to a name typed without an extension.
    static const QString DefaultExt;

    // Shows the dialog modally: owned by the application rather than by a
    // window, centred horizontally with a third of the free height above
    // it, asking before an existing file is replaced. True when the user
    // confirmed a name, which FileName then holds as a full path; false on
    // cancel, leaving FileName as it was.
    bool Execute();

    // Empty until the first confirmed dialog.
    QString FileName;
};
