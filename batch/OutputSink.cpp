#include "OutputSink.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace batch {

namespace {

std::string Reason(int error)
{
    return error != 0 ? std::strerror(error) : "unknown error";
}

} // namespace

void StreamSink::Write(std::string_view bytes)
{
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_)
        throw FileError("cannot write to " + name_ + ": " + Reason(errno));
}

void StreamSink::Finish()
{
    errno = 0;
    out_.flush();
    if (!out_)
        throw FileError("cannot write to " + name_ + ": " + Reason(errno));
}

} // namespace batch
