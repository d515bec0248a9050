// Which symbolic links the output may be written through. In a folder that
// anyone may write to and whose files only their owners may remove (sticky,
// as /tmp), another user may plant a link under a name the user is about to
// write, leading to a file of the user's that the other may not touch. Such
// a link is followed only when it is the user's own or the folder's owner's,
// as Linux's fs.protected_symlinks rule has it, whatever the system's
// setting.
#pragma once

#include <string>

#include <sys/types.h>

namespace batch {

// The owners of a link and of its folder, and the folder's mode.
struct LinkPlace
{
    uid_t linkOwner;
    uid_t folderOwner;
    mode_t folderMode;
};

// Whether follower (an effective user id) may follow a link standing so.
bool MayFollow(const LinkPlace &place, uid_t follower);

// Whether this process may follow the symbolic link at path; true when the
// link or its folder cannot be looked at, which the opening after it then
// reports.
bool MayFollowLink(const std::string &path);

} // namespace batch
