// The application's title, which captions the error box and names the
// program to the desktop: the program file's name without its directory,
// cut at its first full stop, every character but the first in lower case.
// "/opt/apps/EXAMPLE.EXE" gives "Example", "/data/My.Tool.exe" gives "My".
// Where the directory ends and how a character is lower-cased are the
// operating system's (ProgramFile.h).
#pragma once

#include <string>
#include <string_view>

// The path is UTF-8; at most its first 255 characters are taken, as the
// title has always been made from a path of that length.
std::string ApplicationTitleFromPath(std::string_view programPath);

// The title of the running program file.
std::string ProgramTitle();
