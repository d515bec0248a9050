// The C run-time library of Windows opens the standard streams in text mode,
// which turns "\n" into "\r\n" on output and drops "\r" on input.
#include "StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace batch {

bool StandardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

bool StandardOutputIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

void UseBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace batch
