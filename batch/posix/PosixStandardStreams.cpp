// POSIX streams carry bytes unchanged already.
#include "StandardStreams.h"

#include <unistd.h>

namespace batch {

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

bool StandardOutputIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

void UseBinaryStandardStreams() { }

} // namespace batch
