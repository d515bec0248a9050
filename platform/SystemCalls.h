// The system calls under the buffered text file, behind one small seam so a
// test can make a chosen call fail. Each call returns 0 or the I/O code of
// its failure (the codes of IoErrorMessage): the running system's
// implementation maps the system's own failure to that code, so the text
// file never sees a system-specific error number.
#pragma once

#include <cstddef>
#include <cstdint>

// A handle of an open file, wide enough for a descriptor or a pointer.
using FileHandle = std::intptr_t;

enum class FileKind {
    Disk,
    CharacterDevice,
    Pipe,
    Unknown,
};

class SystemCalls
{
public:
    virtual ~SystemCalls() = default;

    // Opens the file for writing from its start, created when missing;
    // others may read it but not write it while it is open. An existing file
    // that another writer holds, or that may not be written, is left
    // unchanged. An existing regular file in a folder that may be written is
    // written beside it, into a new file of the same folder with its
    // permissions, which takes its place only at Close: until then the file
    // keeps its old contents. Any other file (a new one, a device, a pipe,
    // one in a folder that may not be written) is truncated and written in
    // place.
    virtual int CreateForOutput(const char *path, FileHandle &handle);
    virtual FileKind KindOf(FileHandle handle);
    // Sends all bytes, or fails.
    virtual int Write(FileHandle handle, const char *bytes, std::size_t count);
    // Closes the file; a file written beside its target replaces it now.
    virtual int Close(FileHandle handle);
    // Releases the file after a failure: a file written beside its target
    // is removed and the target keeps its old contents; a file written in
    // place keeps what was sent.
    virtual void Abandon(FileHandle handle);
};

// Lets a write into a pipe whose reader has gone fail with its I/O code
// where the system would end the program instead (SIGPIPE on POSIX).
// Called once at start-up.
void KeepRunningOnBrokenPipes();

// The calls of the running system.
SystemCalls &RunningSystemCalls();

// The calls that new text files use: the running system's, unless a test
// has put others in place for the lifetime of a SystemCallsOverride.
SystemCalls &CurrentSystemCalls();

class SystemCallsOverride
{
public:
    explicit SystemCallsOverride(SystemCalls &calls);
    ~SystemCallsOverride();
    SystemCallsOverride(const SystemCallsOverride &) = delete;
    SystemCallsOverride &operator=(const SystemCallsOverride &) = delete;

private:
    SystemCalls *previous_;
};
