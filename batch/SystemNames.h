// File names as the program holds them, UTF-8 (on Windows the command line
// comes as UTF-16 and is turned into UTF-8 once), and as the system's calls
// take them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace batch {

// A path made from UTF-8. On Windows a path made from narrow text would
// read it in the ANSI code page, which holds few of the world's letters;
// on POSIX systems the bytes stay as they are, whatever they are.
inline std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The running program's file, UTF-8; empty if the system cannot tell.
std::string RunningProgramPath();

} // namespace batch
