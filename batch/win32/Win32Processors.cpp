/*
 * Counts the processors in the process's affinity mask, else the machine's, and at least one.
 */
#include "Processors.h"

#include <bit>
#include <thread>
#include <windows.h>

namespace batch {

unsigned UsableProcessorCount()
{
    DWORD_PTR process = 0, system = 0;
    // A process spanning several processor groups may get zero masks.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

} // namespace batch
