#include "TextFile.h"

#include "Exceptions.h"

#include <cerrno>

namespace {

// Codes of the Windows system errors that have no row of their own.
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 112;
constexpr int kDeviceError = 1117;
constexpr int kOtherErrnoBase = 1000;

thread_local int recordedIoCode = 0;

} // namespace

int IoCodeFromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 5;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EWOULDBLOCK:
        return kSharingViolation;
    case EIO:
        return kDeviceError;
    default:
        return kOtherErrnoBase + error;
    }
}

void CheckIoResult()
{
    const int code = recordedIoCode;
    if (code != 0) {
        recordedIoCode = 0;
        throw EInOutError(code);
    }
}

TextFile::TextFile(SystemCalls &calls) : calls_(calls) { }

TextFile::~TextFile()
{
    if (handle_ != kNoHandle)
        calls_.Close(handle_);
}

void TextFile::Assign(std::string path)
{
    path_ = std::move(path);
}

bool TextFile::Failed() const
{
    return recordedIoCode != 0;
}

void TextFile::Record(int code)
{
    recordedIoCode = code;
}

void TextFile::Rewrite()
{
    if (Failed())
        return;
    int handle = kNoHandle;
    if (const int error = calls_.CreateForOutput(path_.c_str(), handle)) {
        Record(IoCodeFromErrno(error));
        return;
    }
    kind_ = calls_.KindOf(handle);
    if (kind_ == FileKind::Unknown) {
        calls_.Close(handle);
        Record(kIoUnknownFileKind);
        return;
    }
    handle_ = handle;
    used_ = 0;
}

void TextFile::Write(std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces)
        Put(piece);
    EndStatement();
}

void TextFile::WriteLine(std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces)
        Put(piece);
    Put("\r\n");
    EndStatement();
}

void TextFile::Put(std::string_view bytes)
{
    if (Failed())
        return;
    if (handle_ == kNoHandle) {
        Record(kIoFileNotOpen);
        return;
    }
    // Bytes that fit with room to spare are only copied; reaching the end of
    // the buffer sends it as one block.
    while (!bytes.empty()) {
        const std::size_t room = kBufferSize - used_;
        if (bytes.size() < room) {
            bytes.copy(buffer_.data() + used_, bytes.size());
            used_ += bytes.size();
            return;
        }
        bytes.copy(buffer_.data() + used_, room);
        used_ = kBufferSize;
        bytes.remove_prefix(room);
        SendBuffer();
        if (Failed())
            return;
    }
}

void TextFile::SendBuffer()
{
    const std::size_t count = used_;
    used_ = 0;
    if (const int error = calls_.Write(handle_, buffer_.data(), count))
        Record(IoCodeFromErrno(error));
}

void TextFile::EndStatement()
{
    if (!Failed() && kind_ == FileKind::CharacterDevice && handle_ != kNoHandle && used_ > 0)
        SendBuffer();
}

void TextFile::Close()
{
    if (Failed())
        return;
    if (handle_ == kNoHandle) {
        Record(kIoFileNotOpen);
        return;
    }
    if (used_ > 0)
        SendBuffer();
    const int handle = handle_;
    handle_ = kNoHandle;
    const int error = calls_.Close(handle);
    if (!Failed() && error != 0)
        Record(IoCodeFromErrno(error));
}
