// What the operating system says about the running program's file, and the
// pieces of the application title's rule that follow the system's
// conventions (where a path's directory ends, how a character is
// lower-cased).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The full path of the running program file, UTF-8; empty if the system
// cannot tell.
std::string ProgramPath();

// Where the file name starts in a path: after the last directory separator,
// or 0 without one.
std::size_t FileNameStart(std::u32string_view path);

// The lower-case form of a character for the title, the same in every user
// locale.
char32_t TitleLowerCase(char32_t character);
