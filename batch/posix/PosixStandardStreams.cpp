// POSIX streams carry bytes unchanged already, and terminals take UTF-8 as
// bytes.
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

void UseConsoleText() { }

} // namespace batch
