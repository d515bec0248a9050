/*
 * Keeps the separator in one process-wide atomic, so one thread may replace it while others read
 * it without a lock.
 */
#include "DecimalSeparator.h"

#include <atomic>

namespace {

std::atomic<char> currentSeparator {'.'};

} // namespace

char DecimalSeparator()
{
    return currentSeparator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator)
{
    currentSeparator.store(separator, std::memory_order_relaxed);
}

void ReadDecimalSeparatorFromSystem()
{
    SetDecimalSeparator(SystemDecimalSeparator());
}
