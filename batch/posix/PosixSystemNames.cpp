// POSIX names are bytes: the platform's own answer is UTF-8 as it stands.
#include "SystemNames.h"

#include "ProgramFile.h"

namespace batch {

std::string RunningProgramPath()
{
    return ProgramPath();
}

} // namespace batch
