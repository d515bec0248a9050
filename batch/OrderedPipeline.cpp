#include "OrderedPipeline.h"

#include "FloatingPoint.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace batch {

namespace {

struct Slot
{
    Job job;
    // Set under the pool's mutex; between leaving queue_ and this, job belongs to one worker
    // alone.
    bool done = false;
};

// The jobs in flight, oldest first, and the workers that transform them.
class Workers
{
public:
    Workers(const std::function<void(Job &)> &transform, unsigned count) : transform_(transform)
    {
        threads_.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // A thread the system refuses (its stack takes memory too)
            // leaves the work to those started.
            try {
                threads_.emplace_back([this] {
                    UseExtendedPrecision();
                    Work();
                });
            } catch (const std::system_error &) {
                break;
            }
        }
    }

    ~Workers()
    {
        {
            const std::lock_guard lock(mutex_);
            // Work tests this before it looks at queue_, so jobs still queued are dropped, while
            // one being transformed is finished before join returns.
            stopping_ = true;
        }
        workAvailable_.notify_all();
        for (std::thread &thread : threads_)
            thread.join();
    }

    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    std::size_t Threads() const { return threads_.size(); }

    std::size_t InFlight()
    {
        const std::lock_guard lock(mutex_);
        return slots_.size();
    }

    void Submit(Job job)
    {
        {
            const std::lock_guard lock(mutex_);
            slots_.push_back(std::make_unique<Slot>(Slot {std::move(job), false}));
            queue_.push_back(slots_.back().get());
        }
        workAvailable_.notify_one();
    }

    // Waits for the oldest job and takes it out; false when none is in
    // flight. Rethrows a failure of the transformation.
    bool TakeOldest(Job &job)
    {
        std::unique_lock lock(mutex_);
        oldestDone_.wait(lock,
                         [this] { return failure_ || slots_.empty() || slots_.front()->done; });
        // A failure goes first: it is thrown even when the oldest job itself is done.
        if (failure_)
            std::rethrow_exception(failure_);
        if (slots_.empty())
            return false;
        job = std::move(slots_.front()->job);
        slots_.pop_front();
        return true;
    }

private:
    void Work()
    {
        while (true) {
            Slot *slot = nullptr;
            {
                std::unique_lock lock(mutex_);
                workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                slot = queue_.front();
                queue_.pop_front();
            }
            std::exception_ptr failure;
            try {
                // Runs without the lock, so that workers transform side by side. An exception
                // leaving the thread would end the program, so it is carried to TakeOldest
                // instead.
                transform_(slot->job);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                slot->done = true;
                if (failure && !failure_)
                    failure_ = failure;
            }
            // Once the lock is released the calling thread may have taken and freed the slot, so
            // it must not be touched here.
            oldestDone_.notify_one();
        }
    }

    const std::function<void(Job &)> &transform_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable oldestDone_;
    std::deque<std::unique_ptr<Slot>> slots_; // in reading order
    std::deque<Slot *> queue_;                // not yet taken by a worker
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Transforms and writes job, and every job read after it, on the calling
// thread.
void RunInTurn(const PipelineSteps &steps, Job &job)
{
    do {
        steps.transform(job);
        steps.write(job);
    } while (steps.read(job));
}

} // namespace

void RunOrdered(const PipelineSteps &steps, unsigned workers, unsigned jobsInFlight)
{
    Job first;
    if (!steps.read(first))
        return;
    Job second;
    if (!steps.read(second)) {
        steps.transform(first);
        steps.write(first);
        return;
    }

    Workers pool(steps.transform, workers);
    if (pool.Threads() == 0) {
        steps.transform(first);
        steps.write(first);
        RunInTurn(steps, second);
        return;
    }
    pool.Submit(std::move(first));
    pool.Submit(std::move(second));
    // Written jobs are read into again: their texts keep their memory, which
    // a new job would take from the system afresh, page by page, every chunk.
    std::vector<Job> written;
    bool moreToRead = true;
    while (true) {
        if (moreToRead && pool.InFlight() < jobsInFlight) {
            Job next;
            if (!written.empty()) {
                next = std::move(written.back());
                written.pop_back();
            }
            moreToRead = steps.read(next);
            if (moreToRead)
                pool.Submit(std::move(next));
            continue;
        }
        Job job;
        if (!pool.TakeOldest(job))
            return;
        steps.write(job);
        written.push_back(std::move(job));
    }
}

} // namespace batch
