/*
 * Writes and flushes the standard output stream, turning a failed stream state into a FileError
 * with the system's reason.
 */
#include "OutputSink.h"

#include "Messages.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace batch {

namespace {

std::string Reason(int error)
{
    return error != 0 ? std::strerror(error) : Translate("unknown error");
}

} // namespace

void StandardOutputSink::Write(std::string_view bytes)
{
    // Cleared first, so that an error left by an earlier call is not reported as this one's
    // reason.
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_)
        throw FileError(
                FormatText(Translate("cannot write to standard output: %s"), {Reason(errno)}));
}

void StandardOutputSink::Finish()
{
    errno = 0;
    out_.flush();
    if (!out_)
        throw FileError(
                FormatText(Translate("cannot write to standard output: %s"), {Reason(errno)}));
}

} // namespace batch
