// The lock count of the library's module: every live object, every held class object and every
// IClassFactory::LockServer(TRUE) keeps the library loaded.
#pragma once

#include <windows.h>

namespace framework {

class ModuleLock {
public:
    static LONG Lock() { return InterlockedIncrement(&count_); }
    static LONG Unlock() { return InterlockedDecrement(&count_); }
    static LONG Count() { return count_; }

private:
    static inline volatile LONG count_ = 0;
};

} // namespace framework
