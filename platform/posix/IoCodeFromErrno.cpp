#include "IoCodeFromErrno.h"

#include <cerrno>

namespace {

// Codes of the Windows system errors that have no row of their own.
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 112;
constexpr int kDeviceError = 1117;
constexpr int kPipeClosing = 232;
constexpr int kOtherErrnoBase = 1000;

// Codes of the message table.
constexpr int kAccessDenied = 5;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;

} // namespace

int IoCodeFromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return kAccessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kInvalidFilename;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EWOULDBLOCK:
        return kSharingViolation;
    case EIO:
        return kDeviceError;
    case EPIPE:
        return kPipeClosing;
    default:
        return kOtherErrnoBase + error;
    }
}
