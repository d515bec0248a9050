// The text file's system calls on POSIX systems; every failure leaves here
// as its I/O code.
#include "SystemCalls.h"

#include "IoCodeFromErrno.h"
#include "PendingReplacements.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kNewFileMode = 0666; // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;

int OpenForWriting(const char *path, int flags)
{
    // Non-blocking, so opening a pipe without a reader fails at once instead
    // of freezing the window; writes block again below.
    int descriptor;
    do {
        descriptor = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, kNewFileMode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// A file written beside the one it replaces: the new file's name, the name
// it takes at the end, and the replaced file, held open (and locked) until
// then.
struct Replacement
{
    std::string writtenPath;
    std::string targetPath;
    int target;
};

PendingReplacements<int, Replacement> &Pending()
{
    static PendingReplacements<int, Replacement> replacements;
    return replacements;
}

// Gives the new file the owner, group and mode of the one it replaces.
// False when the owner cannot be kept (a file of another user, who would
// lose it) or the mode cannot be set; the group is kept where the user may.
bool TakeOverPermissions(int written, const struct stat &replaced)
{
    if (::fchown(written, replaced.st_uid, replaced.st_gid) != 0) {
        if (replaced.st_uid != ::geteuid())
            return false;
        if (::fchown(written, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
            // A group the user is no member of: the file keeps the user's
            // own, and stays theirs. (A cast to void would not silence the
            // fortified C library's unused-result warning.)
        }
    }
    // After the owner: a change of owner clears the set-user-ID bits.
    return ::fchmod(written, replaced.st_mode & kPermissionBits) == 0;
}

// Makes the new file beside the regular file of target, with its
// permissions; false (nothing made) where the file must be written in place:
// a file with other names, which would keep the old contents, or a folder
// that may not be written.
bool WriteBeside(const char *path, int target, const struct stat &status, int &written)
{
    if (status.st_nlink != 1)
        return false;
    // Beside the file that a symbolic link leads to, which the link keeps.
    char *resolved = ::realpath(path, nullptr);
    if (resolved == nullptr)
        return false;
    Replacement replacement {{}, resolved, target};
    std::free(resolved);
    const std::size_t nameStart = replacement.targetPath.rfind('/') + 1;
    std::string pattern = replacement.targetPath.substr(0, nameStart) + "." +
            replacement.targetPath.substr(nameStart) + ".XXXXXX";
    written = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (written < 0)
        return false;
    if (!TakeOverPermissions(written, status)) {
        ::close(written);
        ::unlink(pattern.c_str());
        return false;
    }
    replacement.writtenPath = std::move(pattern);
    Pending().Add(written, std::move(replacement));
    return true;
}

// 0 or the errno value of the failure.
int CreateDescriptor(const char *path, int &descriptor)
{
    bool created = false;
    descriptor = OpenForWriting(path, 0);
    if (descriptor < 0 && errno == ENOENT) {
        descriptor = OpenForWriting(path, O_CREAT | O_EXCL);
        created = descriptor >= 0;
    }
    if (descriptor < 0)
        return errno;

    // Writers that honour locks (another copy of this program) are kept out
    // while the file is open; readers are not.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(descriptor);
        if (created)
            ::unlink(path);
        return EWOULDBLOCK;
    }

    struct stat status;
    if (!created && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        int written = -1;
        if (WriteBeside(path, descriptor, status, written)) {
            descriptor = written;
            return 0;
        }
        if (::ftruncate(descriptor, 0) != 0) {
            const int error = errno;
            ::close(descriptor);
            return error;
        }
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return 0;
}

int Descriptor(FileHandle handle)
{
    return static_cast<int>(handle);
}

// The written file on disk, closed and in the place of the file it
// replaces; 0 or the errno value of the failure, which leaves the replaced
// file as it was and removes the written one.
int Replace(int written, const Replacement &replacement)
{
    int error = 0;
    if (::fsync(written) != 0)
        error = errno;
    if (::close(written) != 0 && error == 0)
        error = errno;
    if (error == 0 &&
        ::rename(replacement.writtenPath.c_str(), replacement.targetPath.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(replacement.writtenPath.c_str());
    ::close(replacement.target);
    return error;
}

} // namespace

int SystemCalls::CreateForOutput(const char *path, FileHandle &handle)
{
    int descriptor = -1;
    const int error = CreateDescriptor(path, descriptor);
    handle = descriptor;
    return error == 0 ? 0 : IoCodeFromErrno(error);
}

FileKind SystemCalls::KindOf(FileHandle handle)
{
    struct stat status;
    if (::fstat(Descriptor(handle), &status) != 0)
        return FileKind::Unknown;
    if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode))
        return FileKind::Disk;
    if (S_ISCHR(status.st_mode))
        return FileKind::CharacterDevice;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return FileKind::Pipe;
    return FileKind::Unknown;
}

int SystemCalls::Write(FileHandle handle, const char *bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(Descriptor(handle), bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return IoCodeFromErrno(errno);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

int SystemCalls::Close(FileHandle handle)
{
    Replacement replacement;
    if (Pending().Take(Descriptor(handle), replacement)) {
        const int error = Replace(Descriptor(handle), replacement);
        return error == 0 ? 0 : IoCodeFromErrno(error);
    }
    return ::close(Descriptor(handle)) == 0 ? 0 : IoCodeFromErrno(errno);
}

void SystemCalls::Abandon(FileHandle handle)
{
    Replacement replacement;
    const bool replacing = Pending().Take(Descriptor(handle), replacement);
    ::close(Descriptor(handle));
    if (replacing) {
        ::unlink(replacement.writtenPath.c_str());
        ::close(replacement.target);
    }
}

void KeepRunningOnBrokenPipes()
{
    // A write into such a pipe then fails with EPIPE, which the save
    // reports like any other failure.
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

SystemCalls &RunningSystemCalls()
{
    static SystemCalls calls;
    return calls;
}
