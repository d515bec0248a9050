// The application's error box: every failure that leaves a command ends
// here, so the window stays usable.
#pragma once

#include <QString>

// The application title (see ApplicationTitleFromPath) of the running
// program file.
QString ApplicationTitle();

// Shows message followed by "." in a modal box with the application title
// as caption, the stop icon and one OK button, all windows of the program
// disabled meanwhile. Any mouse capture is cancelled first; afterwards the
// window that was active is activated again and the focus returns to the
// control that had it.
void ShowErrorBox(const QString &message);
