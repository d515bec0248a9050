/*
 * Counts the processors in the calling thread's affinity mask, else the machine's.
 */
#include "Processors.h"

#include <sched.h>
#include <thread>

namespace batch {

unsigned UsableProcessorCount()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // Fails where the kernel's mask outgrows cpu_set_t.
    if (::sched_getaffinity(0, sizeof usable, &usable) == 0) {
        const int count = CPU_COUNT(&usable);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    // Zero when unknown.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

} // namespace batch
