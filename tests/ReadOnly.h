// Refuses writes to a file or folder even for root: write permission off,
// and where the process is root, the immutable attribute as well. Undone on
// destruction.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

class ReadOnly
{
public:
    explicit ReadOnly(const std::filesystem::path &path) : path_(path)
    {
        std::filesystem::permissions(path_,
                                     std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        // Root passes over permission bits, so for root only the immutable attribute stops a
        // write.
        if (::geteuid() == 0)
            immutable_ = SetImmutable(true);
        // For an ordinary user the cleared bits are enough; for root it depends on the attribute
        // having been set, which a file system may not support.
        effective_ = ::geteuid() != 0 || immutable_;
    }
    ~ReadOnly()
    {
        // The attribute has to go first: while it is set, even root cannot change the permissions
        // below.
        if (immutable_)
            SetImmutable(false);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    bool Effective() const { return effective_; }

private:
    bool SetImmutable(bool on)
    {
        // Read access is enough for the flag calls and works for folders and for files whose write
        // bits are already off.
        const int handle = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (handle < 0)
            return false;
        int flags = 0;
        // The current flags are read first so that only the immutable bit changes and the others
        // are written back as they were.
        bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(handle);
        return done;
    }

    std::filesystem::path path_;
    // True only once the attribute has been set here, so the destructor clears nothing otherwise.
    bool immutable_ = false;
    bool effective_ = false;
};
