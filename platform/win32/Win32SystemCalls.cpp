// The text file's system calls on Windows. The codes are the system's own
// error codes (GetLastError), which the message table was made for:
// 2 file not found, 3 path not found, 5 access denied, 32 sharing
// violation, 112 disk full.
#include "SystemCalls.h"

#include "PendingReplacements.h"

#include <array>
#include <string>
#include <windows.h>

namespace {

// A write that the system reports as done but that takes no byte.
constexpr int kDiskFull = ERROR_DISK_FULL;
// The piece in which a file written beside another is copied into it.
constexpr DWORD kCopyBlockBytes = 4096;
// The start of the names that GetTempFileNameA gives the files written
// beside the files they replace.
constexpr char kWrittenFilePrefix[] = "prp";
// Attributes that make the system refuse to create a file anew over an
// existing one (CREATE_ALWAYS with FILE_ATTRIBUTE_NORMAL).
constexpr DWORD kRefusedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

HANDLE Native(FileHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

int LastErrorCode()
{
    return static_cast<int>(GetLastError());
}

// A file written beside the one it replaces: the new file's name, the name
// it takes at the end, and the replaced file, held open until then so that
// no other writer comes in between.
struct Replacement
{
    std::string writtenPath;
    std::string targetPath;
    HANDLE target = INVALID_HANDLE_VALUE;
};

PendingReplacements<HANDLE, Replacement> &Pending()
{
    static PendingReplacements<HANDLE, Replacement> replacements;
    return replacements;
}

// The folder of path with its final separator; the current folder for a
// bare name.
std::string FolderOf(const std::string &path)
{
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? std::string(".\\") : path.substr(0, separator + 1);
}

// Opens a new file beside the disk file target; INVALID_HANDLE_VALUE
// (nothing made) where the file must be written in place: a file with
// other names, which would keep the old contents, or a folder that may not
// be written.
HANDLE WriteBeside(const char *path, HANDLE target, const BY_HANDLE_FILE_INFORMATION &information)
{
    if (information.nNumberOfLinks != 1 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return INVALID_HANDLE_VALUE;
    Replacement replacement {std::string(MAX_PATH, '\0'), path, target};
    if (GetTempFileNameA(FolderOf(replacement.targetPath).c_str(), kWrittenFilePrefix, 0,
                         replacement.writtenPath.data()) == 0)
        return INVALID_HANDLE_VALUE;
    replacement.writtenPath.resize(replacement.writtenPath.find('\0'));
    const HANDLE written =
            CreateFileA(replacement.writtenPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (written == INVALID_HANDLE_VALUE) {
        DeleteFileA(replacement.writtenPath.c_str());
        return INVALID_HANDLE_VALUE;
    }
    Pending().Add(written, std::move(replacement));
    return written;
}

// Empties an open existing file, as CREATE_ALWAYS would have.
bool Truncate(HANDLE file)
{
    return SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
            SetEndOfFile(file);
}

// Copies the closed written file into the replaced one, from its start;
// 0 or the code of the failure.
int CopyInPlace(const Replacement &replacement)
{
    const HANDLE from = CreateFileA(replacement.writtenPath.c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (from == INVALID_HANDLE_VALUE)
        return LastErrorCode();
    const HANDLE to = CreateFileA(replacement.targetPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    int code = to == INVALID_HANDLE_VALUE || !Truncate(to) ? LastErrorCode() : 0;
    std::array<char, kCopyBlockBytes> block;
    while (code == 0) {
        DWORD read = 0;
        if (!ReadFile(from, block.data(), kCopyBlockBytes, &read, nullptr)) {
            code = LastErrorCode();
            break;
        }
        if (read == 0)
            break;
        DWORD written = 0;
        if (!WriteFile(to, block.data(), read, &written, nullptr))
            code = LastErrorCode();
        else if (written != read)
            code = kDiskFull;
    }
    if (to != INVALID_HANDLE_VALUE && !CloseHandle(to) && code == 0)
        code = LastErrorCode();
    CloseHandle(from);
    return code;
}

// The written file on disk, closed and in the place of the file it
// replaces; 0 or the code of the failure. A failure before the replacement
// leaves the replaced file as it was.
int Replace(HANDLE written, const Replacement &replacement)
{
    int code = 0;
    if (!FlushFileBuffers(written))
        code = LastErrorCode();
    if (!CloseHandle(written) && code == 0)
        code = LastErrorCode();
    // ReplaceFileA needs the replaced file closed.
    CloseHandle(replacement.target);
    // The replaced file's attributes, security and creation time go over to
    // its replacement. A reader that holds the replaced file without letting
    // it be deleted stands in the way: then it is written in place, as a
    // reader does not keep it from being written.
    if (code == 0 &&
        !ReplaceFileA(replacement.targetPath.c_str(), replacement.writtenPath.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        code = GetLastError() == ERROR_SHARING_VIOLATION ? CopyInPlace(replacement)
                                                         : LastErrorCode();
    DeleteFileA(replacement.writtenPath.c_str());
    return code;
}

} // namespace

int SystemCalls::CreateForOutput(const char *path, FileHandle &handle)
{
    handle = reinterpret_cast<FileHandle>(INVALID_HANDLE_VALUE);
    // Other programs may read the file while it is open, but not write it.
    // An existing file is opened as it stands, so a refused open leaves it
    // unchanged.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            return LastErrorCode();
        file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return LastErrorCode();
    } else if (GetFileType(file) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION information {};
        const bool described = GetFileInformationByHandle(file, &information);
        // Refused as creating it anew would refuse it, and left as it is.
        if (described && (information.dwFileAttributes & kRefusedAttributes) != 0) {
            CloseHandle(file);
            return ERROR_ACCESS_DENIED;
        }
        const HANDLE written =
                described ? WriteBeside(path, file, information) : INVALID_HANDLE_VALUE;
        if (written != INVALID_HANDLE_VALUE) {
            file = written;
        } else if (!Truncate(file)) {
            const int code = LastErrorCode();
            CloseHandle(file);
            return code;
        }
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
    Replacement replacement;
    if (Pending().Take(Native(handle), replacement))
        return Replace(Native(handle), replacement);
    return CloseHandle(Native(handle)) ? 0 : LastErrorCode();
}

void SystemCalls::Abandon(FileHandle handle)
{
    Replacement replacement;
    const bool replacing = Pending().Take(Native(handle), replacement);
    CloseHandle(Native(handle));
    if (replacing) {
        DeleteFileA(replacement.writtenPath.c_str());
        CloseHandle(replacement.target);
    }
}

// Windows has no signal for a pipe whose reader has gone: the write fails.
void KeepRunningOnBrokenPipes() { }

SystemCalls &RunningSystemCalls()
{
    static SystemCalls calls;
    return calls;
}
