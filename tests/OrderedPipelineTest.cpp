// The ordered pipeline: results in reading order however the workers
// finish, every job once, and failures of each step reported after the
// workers have stopped.
#include "OrderedPipeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Jobs whose texts are their numbers; the transformation's work varies so
// that later jobs often finish first.
batch::PipelineSteps Counting(int jobs, std::vector<std::string> &written)
{
    // The counter lives on the heap because the lambda outlives this call. Copies of the returned
    // steps share it and go on from the same number, so each run needs its own call to Counting.
    auto next = std::make_shared<int>(0);
    return {[next, jobs](batch::Job &job) {
                // Once the counter reaches jobs it stays there, so a further call also returns
                // false. With jobs at 0 the very first call ends the reading.
                if (*next == jobs)
                    return false;
                job.input.text = std::to_string((*next)++);
                return true;
            },
            [](batch::Job &job) {
                const int number = std::stoi(job.input.text);
                // volatile keeps the compiler from dropping the loop, whose result nobody reads.
                volatile unsigned sink = 0;
                // Job 6 spins 120000 rounds and job 7 none, so with two workers 7 tends to be
                // ready before 6.
                for (int i = 0; i < (number % 7) * 20000; ++i)
                    sink = sink + static_cast<unsigned>(i);
                job.output = "<" + job.input.text + ">";
            },
            [&written](batch::Job &job) { written.push_back(job.output); }};
}

struct PipelineCase
{
    const char *name;
    int jobs;
    unsigned workers, inFlight;
};

void PrintTo(const PipelineCase &c, std::ostream *os)
{
    *os << c.name;
}

class OrderedPipeline : public testing::TestWithParam<PipelineCase>
{
};

TEST_P(OrderedPipeline, WritesEveryJobInReadingOrder)
{
    const PipelineCase &c = GetParam();
    std::vector<std::string> written;
    // The write step appends without a lock and the vector is read right after this call, so both
    // rely on writes that do not overlap and have ended on return.
    batch::RunOrdered(Counting(c.jobs, written), c.workers, c.inFlight);
    std::vector<std::string> expected;
    for (int i = 0; i < c.jobs; ++i)
        expected.push_back("<" + std::to_string(i) + ">");
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OrderedPipeline,
                         testing::Values(PipelineCase {"NoJob", 0, 2, 6},
                                         PipelineCase {"OneJobWithoutThreads", 1, 2, 6},
                                         PipelineCase {"TwoJobs", 2, 2, 6},
                                         PipelineCase {"ManyJobsTwoWorkers", 500, 2, 6},
                                         PipelineCase {"ManyJobsOneWorker", 200, 1, 2},
                                         PipelineCase {"MoreWorkersThanSlots", 200, 4, 2}),
                         [](const testing::TestParamInfo<PipelineCase> &row) {
                             return row.param.name;
                         });

TEST(OrderedPipeline, RethrowsAFailedTransformation)
{
    std::vector<std::string> written;
    batch::PipelineSteps steps = Counting(100, written);
    // The copy has to be taken before the step is replaced; the new lambda calls it for every job
    // but 42.
    const auto plain = steps.transform;
    steps.transform = [plain](batch::Job &job) {
        if (job.input.text == "42")
            throw std::runtime_error("job 42");
        plain(job);
    };
    EXPECT_THROW(batch::RunOrdered(steps, 2, 6), std::runtime_error);
    // Jobs 0 to 41 come before the failed one, so at most 42 results may be out. Fewer are
    // accepted, because the failure can arrive while earlier jobs still wait to be written.
    EXPECT_LE(written.size(), 42U);
}

TEST(OrderedPipeline, RethrowsAFailedWrite)
{
    std::vector<std::string> written;
    batch::PipelineSteps steps = Counting(100, written);
    steps.write = [&written](batch::Job &job) {
        // The test comes before the append: ten writes succeed and the eleventh throws, leaving
        // the size at 10.
        if (written.size() == 10)
            throw std::runtime_error("disk full");
        written.push_back(job.output);
    };
    EXPECT_THROW(batch::RunOrdered(steps, 2, 6), std::runtime_error);
    EXPECT_EQ(written.size(), 10U);
}

} // namespace
