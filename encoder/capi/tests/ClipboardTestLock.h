// Under Wine every test program of a prefix shares one clipboard, and CTest runs programs side
// by side: a test that puts something on the clipboard or checks what it holds takes this
// lock for its whole run. Off Windows each process has a clipboard store of its own.
#pragma once

#ifdef _WIN32
#include <windows.h>

class ClipboardTestLock {
public:
    ClipboardTestLock() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\BrackwellTestClipboard")) {
        if (mutex_ != nullptr) {
            WaitForSingleObject(mutex_, INFINITE);
        }
    }
    ~ClipboardTestLock() {
        if (mutex_ != nullptr) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    ClipboardTestLock(const ClipboardTestLock&) = delete;
    ClipboardTestLock& operator=(const ClipboardTestLock&) = delete;

private:
    HANDLE mutex_;
};
#else
class ClipboardTestLock {
public:
    ClipboardTestLock() {}
    ~ClipboardTestLock() {}
};
#endif
