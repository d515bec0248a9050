#include "SystemCalls.h"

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
    int handle;
    do {
        handle = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, kNewFileMode);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

} // namespace

int SystemCalls::CreateForOutput(const char *path, int &handle)
{
    bool created = false;
    handle = OpenForWriting(path, 0);
    if (handle < 0 && errno == ENOENT) {
        handle = OpenForWriting(path, O_CREAT | O_EXCL);
        created = handle >= 0;
    }
    if (handle < 0)
        return errno;

    // Writers that honour locks (another copy of this program) are kept out
    // while the file is open; readers are not.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(handle);
        if (created)
            ::unlink(path);
        return EWOULDBLOCK;
    }

    struct stat status;
    if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(handle, 0) != 0) {
        const int error = errno;
        ::close(handle);
        return error;
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0)
        ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    return 0;
}

FileKind SystemCalls::KindOf(int handle)
{
    struct stat status;
    if (::fstat(handle, &status) != 0)
        return FileKind::Unknown;
    if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode))
        return FileKind::Disk;
    if (S_ISCHR(status.st_mode))
        return FileKind::CharacterDevice;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return FileKind::Pipe;
    return FileKind::Unknown;
}

int SystemCalls::Write(int handle, const char *bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(handle, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

int SystemCalls::Close(int handle)
{
    return ::close(handle) == 0 ? 0 : errno;
}

SystemCalls &PosixSystemCalls()
{
    static SystemCalls calls;
    return calls;
}

namespace {

SystemCalls *currentCalls = nullptr;

} // namespace

SystemCalls &CurrentSystemCalls()
{
    return currentCalls ? *currentCalls : PosixSystemCalls();
}

SystemCallsOverride::SystemCallsOverride(SystemCalls &calls) : previous_(currentCalls)
{
    currentCalls = &calls;
}

SystemCallsOverride::~SystemCallsOverride()
{
    currentCalls = previous_;
}
