// Where the converted lines go: a stream (standard output), or a file that
// is replaced only when the whole output has been written.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace batch {

// A file that cannot be opened, read, written or put in place; the message
// names the file and the system's reason.
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Whether a path names an existing device, pipe or socket (/dev/null, a
// named pipe): output goes straight into those, as there is no file to
// replace and renaming over one would replace the device itself.
bool IsDeviceOrPipe(const std::string &path);

class OutputSink
{
public:
    virtual ~OutputSink() = default;
    // Throws FileError.
    virtual void Write(std::string_view bytes) = 0;
};

class StreamSink : public OutputSink
{
public:
    StreamSink(std::ostream &out, std::string name) : out_(out), name_(std::move(name)) { }
    void Write(std::string_view bytes) override;
    // Flushes the stream; throws FileError.
    void Finish();

private:
    std::ostream &out_;
    std::string name_;
};

// Writes to a temporary file beside the target, created with the target's
// permissions (or the usual ones for a new file), and renames it onto the
// target in Commit, after flushing it to disk. Until then the target is
// untouched, and a failure, or an end without Commit, removes the temporary
// file: the user's file is either the old one or the whole new one.
class ReplacingFile : public OutputSink
{
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    void Write(std::string_view bytes) override;
    void Commit();

private:
    // error is the system's code of the failure (errno, or GetLastError()).
    [[noreturn]] void Fail(const std::string &what, int error);
    void Discard();

    std::string path_;   // as the user named it
    std::string target_; // the file replaced, path_ with a symbolic link followed
    std::string temporaryPath_;
    // The temporary file: a descriptor, or a handle on Windows; -1 is none
    // on either.
    static constexpr std::intptr_t kNoFile = -1;
    std::intptr_t file_ = kNoFile;
};

} // namespace batch
