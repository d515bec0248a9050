// The processors the batch converter counts for its workers are those the
// program may run on, not the machine's; and its output does not depend on
// how many threads convert it.
#include "Processors.h"
#include "BatchCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

namespace {

#ifdef _WIN32
// The process's affinity narrowed to its first processor while it lives.
class OneProcessor
{
public:
    OneProcessor()
    {
        DWORD_PTR system = 0;
        ok_ = GetProcessAffinityMask(GetCurrentProcess(), &saved_, &system) && saved_ != 0 &&
                SetProcessAffinityMask(GetCurrentProcess(), saved_ & (~saved_ + 1));
    }
    ~OneProcessor()
    {
        if (ok_)
            SetProcessAffinityMask(GetCurrentProcess(), saved_);
    }
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;
    bool ok() const { return ok_; }

private:
    DWORD_PTR saved_ = 0;
    bool ok_ = false;
};
#endif

TEST(Processors, AreThoseTheProgramMayRunOn)
{
    const unsigned usable = batch::UsableProcessorCount();
    EXPECT_GE(usable, 1U);
#ifdef _WIN32
    const OneProcessor narrowed;
    ASSERT_TRUE(narrowed.ok()) << "the process's affinity cannot be set";
    EXPECT_EQ(batch::UsableProcessorCount(), 1U);
#else
    // A thread of its own, whose mask (which sched_getaffinity reads for
    // the calling thread) is narrowed to one of the usable processors.
    unsigned narrowed = 0;
    bool set = false;
    std::thread([&] {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        if (::sched_getaffinity(0, sizeof mask, &mask) != 0)
            return;
        int first = 0;
        while (!CPU_ISSET(first, &mask))
            ++first;
        CPU_ZERO(&mask);
        CPU_SET(first, &mask);
        set = ::sched_setaffinity(0, sizeof mask, &mask) == 0;
        narrowed = batch::UsableProcessorCount();
    }).join();
    ASSERT_TRUE(set) << "the thread's affinity cannot be set";
    EXPECT_EQ(narrowed, 1U);
#endif
}

std::string Convert(const std::vector<std::string> &args, const std::string &input)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    EXPECT_EQ(batch::RunBatch(args, {in, out, err, false}), 0) << err.str();
    return out.str();
}

TEST(Threads, GiveTheSameOutputHoweverMany)
{
    // Several of the pipeline's chunks of 256 KiB, so that the workers share
    // them.
    std::string input = "lat;lon;h\n";
    for (int i = 0; input.size() < 1'500'000; ++i)
        input += "49." + std::to_string(100000 + i % 900000) + ";15." +
                std::to_string(200000 + i * 7 % 800000) + ";" + std::to_string(i % 1600) + "\n";
    const std::string one = Convert({"--threads", "1"}, input);
    EXPECT_GT(one.size(), input.size());
    EXPECT_EQ(Convert({"--threads=3"}, input), one);
    EXPECT_EQ(Convert({}, input), one);
}

} // namespace
