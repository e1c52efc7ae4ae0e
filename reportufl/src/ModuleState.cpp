/*
 * Process-wide module handle and counters. The counters change through interlocked operations
 * because objects can come and go on any thread.
 */
#include "ModuleState.h"

namespace hesperline {

namespace {

HINSTANCE moduleHandle = nullptr;
LONG objectCount = 0;
LONG lockCount = 0;

} // namespace

void SetModuleHandle(HINSTANCE module) {
    moduleHandle = module;
}

HINSTANCE ModuleHandle() {
    return moduleHandle;
}

void CountObjectIn() {
    InterlockedIncrement(&objectCount);
}

void CountObjectOut() {
    InterlockedDecrement(&objectCount);
}

void LockModule() {
    InterlockedIncrement(&lockCount);
}

void UnlockModule() {
    InterlockedDecrement(&lockCount);
}

bool ModuleIsIdle() {
    // A compare-exchange of 0 with 0 is an atomic read that never changes the count.
    return InterlockedCompareExchange(&objectCount, 0, 0) == 0 &&
           InterlockedCompareExchange(&lockCount, 0, 0) == 0;
}

} // namespace hesperline
