// How many processors the running program may use: those of its affinity
// (the mask of sched_getaffinity on Linux, the process affinity mask on
// Windows), which a `taskset` or `start /affinity` narrows, rather than
// those of the machine.
#pragma once

namespace batch {

// At least 1; the machine's count where the system cannot tell.
unsigned UsableProcessorCount();

} // namespace batch
