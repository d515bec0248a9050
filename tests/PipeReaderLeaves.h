// The running system's calls with a pipe's reader that goes away once the
// pipe is open for writing: the reading end is opened first and closed as
// soon as the writer has opened the pipe, so every write after that meets
// a pipe without a reader.
#pragma once

#include "SystemCalls.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

class ReaderLeavesAfterOpening : public SystemCalls
{
public:
    explicit ReaderLeavesAfterOpening(const std::filesystem::path &pipe)
        : reader_(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK))
    {
    }
    bool ReaderOpened() const { return reader_ >= 0; }
    int CreateForOutput(const char *path, FileHandle &handle) override
    {
        const int code = SystemCalls::CreateForOutput(path, handle);
        ::close(reader_);
        return code;
    }

private:
    int reader_;
};
