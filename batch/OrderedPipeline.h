// Runs a transformation over a sequence of chunks on worker threads and
// hands the results on in the order the chunks came. The calling thread
// reads and writes; the workers only transform. A bounded number of chunks
// is in flight at a time, so memory does not grow with the input; the
// workers start only once there is a second chunk, so a small input costs
// no threads.
#pragma once

#include "ChunkReader.h"
#include "LineConverter.h"

#include <functional>
#include <string>

namespace batch {

struct Job
{
    Chunk input;
    std::string output;
    LineCounts counts;
};

// A job already written may be handed to read again, its texts still
// holding what they held, so that their memory is used again: read and
// transform replace what they fill.
struct PipelineSteps
{
    // Fills job.input with the next chunk; false at the end.
    std::function<bool(Job &job)> read;
    // Fills job.output and job.counts from job.input; runs on the workers,
    // several jobs at once, so it must not touch shared state.
    std::function<void(Job &job)> transform;
    // Takes each finished job, in reading order.
    std::function<void(Job &job)> write;
};

// Runs until read reports the end and every job is written, with at least
// one worker and at least two jobs in flight; with fewer workers where the
// system refuses threads, and on the calling thread alone where it refuses
// all. An exception
// from any step stops the run and is rethrown here once the workers have
// stopped; jobs not yet written are dropped.
void RunOrdered(const PipelineSteps &steps, unsigned workers, unsigned jobsInFlight);

} // namespace batch
