#include "OutputSink.h"

#include <ostream>

namespace batch {

void StreamSink::Write(std::string_view bytes)
{
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_)
        throw FileError("cannot write to " + name_);
}

void StreamSink::Finish()
{
    out_.flush();
    if (!out_)
        throw FileError("cannot write to " + name_);
}

} // namespace batch
