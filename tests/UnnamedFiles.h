// Whether a folder's file system makes unnamed files (O_TMPFILE), where the
// batch converter's output waits without a name until it is complete; the
// tests of that wait are skipped where it does not (POSIX systems).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

inline bool MakesUnnamedFiles(const std::filesystem::path &directory)
{
#ifdef O_TMPFILE
    const int file = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    ::close(file);
    return true;
#else
    (void)directory;
    return false;
#endif
}
