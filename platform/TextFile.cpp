/*
 * Collects text in a fixed buffer and passes it to the system calls block by block, from Rewrite
 * through the writes to Close. Failures go into one per-thread code that all TextFile objects of
 * the thread share, so a failure in one also stops the others until CheckIoResult clears it. A
 * handle that Close has not taken is abandoned by the destructor.
 */
#include "TextFile.h"

#include "Exceptions.h"

namespace {

thread_local int recordedIoCode = 0;

} // namespace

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
        calls_.Abandon(handle_);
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
    FileHandle handle = kNoHandle;
    if (const int code = calls_.CreateForOutput(path_.c_str(), handle)) {
        Record(code);
        return;
    }
    kind_ = calls_.KindOf(handle);
    if (kind_ == FileKind::Unknown) {
        calls_.Abandon(handle);
        Record(kIoUnknownFileKind);
        return;
    }
    // Kept only once the kind is known, so the destructor cannot abandon a second time a handle
    // already released above.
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
        // With 120 bytes held, a 10-byte piece finds room for 8: these complete and send the
        // block, and the other 2 start the next. A piece of exactly 8 is sent at once, so used_
        // stays below 128 between calls and room is never 0.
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
    // Reset before the call, so a block that failed is not sent again.
    used_ = 0;
    if (const int code = calls_.Write(handle_, buffer_.data(), count))
        Record(code);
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
    const FileHandle handle = handle_;
    // Forgotten before the outcome is known: neither the destructor nor a second Close can release
    // it again.
    handle_ = kNoHandle;
    // A file that did not receive all its text never takes the place of
    // the one it was to replace.
    if (Failed()) {
        calls_.Abandon(handle);
        return;
    }
    if (const int code = calls_.Close(handle))
        Record(code);
}
