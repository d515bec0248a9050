// The replaced output file on POSIX systems: a temporary file beside the
// target, renamed onto it.
#include "OutputSink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

std::string Quoted(const std::string &path)
{
    return "'" + path + "'";
}

mode_t NewFileMode()
{
    // umask can only be read by setting it; this runs before any thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives 0644: read and write for the owner, read for the rest.
    return 0666 & ~mask;
}

int Descriptor(std::intptr_t file)
{
    return static_cast<int>(file);
}

} // namespace

// Links are followed, so a link to a device counts as one; a path that cannot be examined gives
// false.
bool IsDeviceOrPipe(const std::string &path)
{
    struct stat existing;
    return ::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
            !S_ISDIR(existing.st_mode);
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path))
{
    // Through a symbolic link the file it points to is replaced and the
    // link kept.
    std::error_code linkError;
    std::filesystem::path target(path_);
    if (std::filesystem::is_symlink(target, linkError))
        target = std::filesystem::weakly_canonical(target, linkError);
    target_ = target.string();

    struct stat existing;
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw FileError("cannot write " + Quoted(path_) + ": it is a directory");
    // Only the permission bits are kept: a st_mode of 0100640 gives 0640.
    const mode_t mode =
            exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : NewFileMode();

    // In the target's directory, so the rename cannot cross file systems.
    temporaryPath_ =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp writes the chosen letters over the X's in place, so temporaryPath_ then holds the
    // real name.
    file_ = ::mkstemp(temporaryPath_.data());
    if (file_ < 0) {
        // Copied first, since later calls may change errno.
        const int error = errno;
        temporaryPath_.clear();
        throw FileError("cannot create a file beside " + Quoted(path_) + ": " +
                        std::strerror(error));
    }
    // mkstemp makes the file for its owner alone, hence the mode set here. A constructor that
    // throws runs no destructor, so Fail itself removes the file.
    if (::fchmod(Descriptor(file_), mode) != 0)
        Fail("cannot set the permissions of", errno);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

void ReplacingFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor(file_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", errno);
        }
        // A write may take only part: if 4 of 10 bytes go out, the loop goes on with the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The target keeps its old contents until the rename; without a successful Commit the destructor
// deletes the temporary file.
void ReplacingFile::Commit()
{
    if (::fsync(Descriptor(file_)) != 0)
        Fail("cannot write", errno);
    const int descriptor = Descriptor(file_);
    // Cleared before closing, so that Discard, called by Fail, does not close the descriptor
    // twice.
    file_ = kNoFile;
    if (::close(descriptor) != 0)
        Fail("cannot write", errno);
    if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        Fail("cannot replace", errno);
    temporaryPath_.clear();
}

// Never returns. The error comes by value, so the clean-up cannot change the reason reported.
void ReplacingFile::Fail(const std::string &what, int error)
{
    Discard();
    throw FileError(what + " " + Quoted(path_) + ": " + std::strerror(error));
}

// May be called repeatedly: what is released is also reset, and after Commit nothing is left to
// do.
void ReplacingFile::Discard()
{
    if (file_ != kNoFile)
        ::close(Descriptor(file_));
    file_ = kNoFile;
    if (!temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

} // namespace batch
