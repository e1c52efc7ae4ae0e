/*
 * Gives each thread its own UflThreadState through one TLS slot, which is allocated once at
 * process attach. A record is created on thread attach and freed on thread detach.
 */
#include "ThreadState.h"

#include <new>

namespace hesperline {

namespace {

DWORD slot = TLS_OUT_OF_INDEXES;

} // namespace

bool AllocateThreadStateSlot() {
    slot = TlsAlloc();
    return slot != TLS_OUT_OF_INDEXES;
}

void FreeThreadStateSlot() {
    TlsFree(slot);
    slot = TLS_OUT_OF_INDEXES;
}

void AttachThreadState() {
    auto* state = new (std::nothrow) UflThreadState;
    if (!state) {
        return;
    }
    state->resultText[0] = '\0';
    state->errorText = SysAllocString(L"");
    // If either the BSTR or TlsSetValue fails, the record is discarded and the thread has none;
    // SysFreeString accepts null.
    if (!state->errorText || !TlsSetValue(slot, state)) {
        SysFreeString(state->errorText);
        delete state;
    }
}

void DetachThreadState() {
    auto* state = CurrentThreadState();
    if (!state) {
        return;
    }
    // The slot is cleared before freeing, so CurrentThreadState never returns a freed record.
    TlsSetValue(slot, nullptr);
    SysFreeString(state->errorText);
    delete state;
}

UflThreadState* CurrentThreadState() {
    return static_cast<UflThreadState*>(TlsGetValue(slot));
}

} // namespace hesperline
