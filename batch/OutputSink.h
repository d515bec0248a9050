// Where the converted lines go: a stream (standard output), a descriptor
// written in place (a device, a pipe, /dev/stdout), or a file that is
// replaced only when the whole output has been written.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace batch {

// A file that cannot be opened, read, written or put in place; the message,
// in the user's language, names the file and the system's reason.
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class OutputSink
{
public:
    virtual ~OutputSink() = default;
    // Throws FileError.
    virtual void Write(std::string_view bytes) = 0;
    // Makes the output complete and lasting; throws FileError.
    virtual void Finish() = 0;
    // Whether the output goes to a terminal, where a progress bar on the
    // same screen would be drawn into it.
    virtual bool IsTerminal() const { return false; }
};

// Standard output, as a stream.
class StandardOutputSink : public OutputSink
{
public:
    explicit StandardOutputSink(std::ostream &out) : out_(out) { }
    void Write(std::string_view bytes) override;
    // Flushes the stream.
    void Finish() override;

private:
    std::ostream &out_;
};

// The sink for --output FILE. Output that is not a regular file of its own
// is written in place: a device or pipe, and any name that leads through
// the system's /dev or /proc, such as /dev/stdout or /proc/self/fd/1, which
// may stand for a file the shell opened for appending; a name for one of
// the program's own descriptors writes to that descriptor. Any other name
// is a ReplacingFile. Throws FileError.
std::unique_ptr<OutputSink> OpenOutput(const std::string &path);

// Writes to a descriptor as it stands: no truncation, no replacing (POSIX
// systems).
class DescriptorSink : public OutputSink
{
public:
    // Takes the descriptor, which it closes.
    DescriptorSink(int descriptor, std::string path);
    ~DescriptorSink() override;
    DescriptorSink(const DescriptorSink &) = delete;
    DescriptorSink &operator=(const DescriptorSink &) = delete;

    void Write(std::string_view bytes) override;
    void Finish() override;
    bool IsTerminal() const override;

private:
    int descriptor_;
    std::string path_;
};

// Where ReplacingFile keeps the output until it is complete.
enum class Temporary {
    // Linux: a file without a name in the target's folder (O_TMPFILE),
    // named only to be renamed onto the target, so that nothing is left
    // even when the program is killed; a named file where the file system
    // makes none. Other systems: a named file.
    UnnamedWherePossible,
    // A named file beside the target.
    Named,
};

// Writes the output to a temporary file in the target's folder, with the
// target's permissions (or the usual ones for a new file), and renames it
// onto the target in Finish, after flushing it to disk. Until then the
// target is untouched, and a failure, an end without Finish, or SIGINT,
// SIGTERM or SIGHUP leaves no temporary file: the user's file is either the
// old one or the whole new one. An existing target that cannot be opened
// for writing is refused at once, as the shell's ">" would refuse it. Through
// a symbolic link, dangling or not, the file it leads to is written and the
// link kept.
class ReplacingFile : public OutputSink
{
public:
    explicit ReplacingFile(std::string path, Temporary temporary = Temporary::UnnamedWherePossible);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    void Write(std::string_view bytes) override;
    void Finish() override;

private:
    // Discards the temporary file and throws FileError: pattern, a
    // translated message, names the file and the system's reason.
    [[noreturn]] void Fail(const char *pattern, int error);
    void Discard();

    std::string path_;   // as the user named it
    std::string target_; // the file replaced, path_ with its symbolic links followed
    // The temporary file's name while it has one, and what a name given
    // to it starts with.
    std::string temporaryPath_;
    std::string temporaryStem_;
    // The temporary file: a descriptor, or a handle on Windows; -1 is none
    // on either.
    static constexpr std::intptr_t kNoFile = -1;
    std::intptr_t file_ = kNoFile;
};

} // namespace batch
