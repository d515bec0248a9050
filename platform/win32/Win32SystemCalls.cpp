// The text file's system calls on Windows. The codes are the system's own
// error codes (GetLastError), which the message table was made for:
// 2 file not found, 3 path not found, 5 access denied, 32 sharing
// violation, 112 disk full.
#include "SystemCalls.h"

#include <windows.h>

namespace {

// A write that the system reports as done but that takes no byte.
constexpr int kDiskFull = ERROR_DISK_FULL;

HANDLE Native(FileHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

int LastErrorCode()
{
    return static_cast<int>(GetLastError());
}

} // namespace

int SystemCalls::CreateForOutput(const char *path, FileHandle &handle)
{
    // Other programs may read the file while it is open, but not write it;
    // CREATE_ALWAYS truncates an existing file only once it is opened, so a
    // refused open leaves the file as it was.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        handle = reinterpret_cast<FileHandle>(INVALID_HANDLE_VALUE);
        return LastErrorCode();
    }
    handle = reinterpret_cast<FileHandle>(file);
    return 0;
}

FileKind SystemCalls::KindOf(FileHandle handle)
{
    switch (GetFileType(Native(handle))) {
    case FILE_TYPE_DISK:
        return FileKind::Disk;
    case FILE_TYPE_CHAR:
        return FileKind::CharacterDevice;
    case FILE_TYPE_PIPE:
        return FileKind::Pipe;
    default:
        return FileKind::Unknown;
    }
}

int SystemCalls::Write(FileHandle handle, const char *bytes, std::size_t count)
{
    while (count > 0) {
        const DWORD chunk = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!WriteFile(Native(handle), bytes, chunk, &written, nullptr))
            return LastErrorCode();
        if (written == 0)
            return kDiskFull;
        bytes += written;
        count -= written;
    }
    return 0;
}

int SystemCalls::Close(FileHandle handle)
{
    return CloseHandle(Native(handle)) ? 0 : LastErrorCode();
}

SystemCalls &RunningSystemCalls()
{
    static SystemCalls calls;
    return calls;
}
