// The text file's system calls on POSIX systems; every failure leaves here
// as its I/O code.
#include "SystemCalls.h"

#include "IoCodeFromErrno.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kNewFileMode = 0666; // narrowed by the umask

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
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        ::ftruncate(descriptor, 0) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error;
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
    return ::close(Descriptor(handle)) == 0 ? 0 : IoCodeFromErrno(errno);
}

SystemCalls &RunningSystemCalls()
{
    static SystemCalls calls;
    return calls;
}
