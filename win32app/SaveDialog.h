// SaveDialog1: the system's common save dialog with the settings of the
// stored layout, placed centred and a third of the way down the screen.
#pragma once

#include <string>
#include <windows.h>

// Shows the dialog owned by owner, offering fileName; true when the user
// confirmed a name, which fileName then holds as a full path. False on
// Cancel or an error of the dialog, with fileName unchanged.
bool ExecuteSaveDialog(HWND owner, std::wstring &fileName);
