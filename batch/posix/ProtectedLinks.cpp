/*
 * Looks up the owners of a link and its folder and applies the sticky-folder rule to the effective
 * user.
 */
#include "ProtectedLinks.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace batch {

bool MayFollow(const LinkPlace &place, uid_t follower)
{
    const bool sharedSticky =
            (place.folderMode & S_ISVTX) != 0 && (place.folderMode & S_IWOTH) != 0;
    // In root's folder of mode 1777, user 1000 may follow links of 1000 or root, not of 1001.
    return !sharedSticky || place.linkOwner == follower || place.linkOwner == place.folderOwner;
}

bool MayFollowLink(const std::string &path)
{
    const std::filesystem::path link(path);
    const std::string folder = link.has_parent_path() ? link.parent_path().string() : ".";
    struct stat linkStatus;
    struct stat folderStatus;
    // lstat reads the link itself; stat would give its target's owner.
    if (::lstat(path.c_str(), &linkStatus) != 0 || ::stat(folder.c_str(), &folderStatus) != 0)
        return true;
    return MayFollow({linkStatus.st_uid, folderStatus.st_uid, folderStatus.st_mode}, ::geteuid());
}

} // namespace batch
