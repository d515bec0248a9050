/*
 * Keeps one process-wide pointer to the substitute calls; nested overrides each put back the one
 * before them.
 */
#include "SystemCalls.h"

namespace {

SystemCalls *currentCalls = nullptr;

} // namespace

SystemCalls &CurrentSystemCalls()
{
    return currentCalls ? *currentCalls : RunningSystemCalls();
}

SystemCallsOverride::SystemCallsOverride(SystemCalls &calls) : previous_(currentCalls)
{
    currentCalls = &calls;
}

SystemCallsOverride::~SystemCallsOverride()
{
    currentCalls = previous_;
}
