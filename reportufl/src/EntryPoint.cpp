// The DLL entry: the thread-local slot and the per-thread records of the user functions.
#include "ModuleState.h"
#include "ThreadState.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    using namespace hesperline;
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        SetModuleHandle(module);
        if (!AllocateThreadStateSlot()) {
            return FALSE;
        }
        AttachThreadState();
        break;
    case DLL_THREAD_ATTACH:
        AttachThreadState();
        break;
    case DLL_THREAD_DETACH:
        DetachThreadState();
        break;
    case DLL_PROCESS_DETACH:
        DetachThreadState();
        FreeThreadStateSlot();
        break;
    default:
        break;
    }
    return TRUE;
}
