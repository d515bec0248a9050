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

    // Creates the file, or truncates an existing one, for writing; others
    // may read it but not write it while it is open. An existing file that
    // another writer holds is left unchanged.
    virtual int CreateForOutput(const char *path, FileHandle &handle);
    virtual FileKind KindOf(FileHandle handle);
    // Sends all bytes, or fails.
    virtual int Write(FileHandle handle, const char *bytes, std::size_t count);
    virtual int Close(FileHandle handle);
};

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
