// The per-thread record of the user functions: the barcode string of the thread's last
// successful encode and the thread's error text, in one thread-local storage slot.
#pragma once

#include <windows.h>

#include <oleauto.h>

namespace hesperline {

// Holds the longest barcode string (144 x 144 modules: 36 lines of 144 characters and 35
// two-character separators) with its terminator, and room to spare.
constexpr int kResultTextCapacity = 8104;

struct UflThreadState {
    char resultText[kResultTextCapacity];
    BSTR errorText;
};

// Process attach: false when no slot can be had.
bool AllocateThreadStateSlot();
// Process detach, after the calling thread's record is freed.
void FreeThreadStateSlot();

// Gives the calling thread a new record with an empty string and an empty error text; the
// thread simply has none when memory runs out.
void AttachThreadState();
// Frees the calling thread's record, if it has one.
void DetachThreadState();

// The calling thread's record; null for a thread that was running before the library loaded.
UflThreadState* CurrentThreadState();

} // namespace hesperline
