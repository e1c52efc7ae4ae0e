// What the library keeps once per process: its module handle, the thread-local slot of the
// per-thread records, and the counts that decide whether it may be unloaded.
#pragma once

#include <windows.h>

namespace hesperline {

void SetModuleHandle(HINSTANCE module);
HINSTANCE ModuleHandle();

// Live class factories and user-function objects.
void CountObjectIn();
void CountObjectOut();
// Raised and lowered by IClassFactory::LockServer.
void LockModule();
void UnlockModule();
// No object lives and no lock is held.
bool ModuleIsIdle();

} // namespace hesperline
