/*
 * Implements the class factory. Creation is forwarded to the creator function given at
 * construction. The reference count never frees the factory and only drives the module lock, so
 * the lock is held while any outside reference exists.
 */
#include "framework/ClassFactory.h"

#include "framework/InterfaceTable.h"
#include "framework/ModuleLock.h"

namespace framework {

STDMETHODIMP ClassFactory::QueryInterface(REFIID iid, void** out) {
    const InterfaceEntry entries[] = {
        {&IID_IClassFactory, static_cast<IClassFactory*>(this)},
    };
    return QueryInterfaceTable(entries, iid, out);
}

STDMETHODIMP_(ULONG) ClassFactory::AddRef() {
    const LONG count = InterlockedIncrement(&refCount_);
    // Only the step from zero to one reference locks, and the step back to zero in Release
    // unlocks, so the lock is taken once however many references are held.
    if (count == 1) {
        ModuleLock::Lock();
    }
    return count;
}

// The object is never deleted: it lives as long as the library.
STDMETHODIMP_(ULONG) ClassFactory::Release() {
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) {
        ModuleLock::Unlock();
    }
    return count;
}

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    // Aggregation and argument checks are left to the creator.
    return creator_(outer, iid, out);
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        ModuleLock::Lock();
    } else {
        ModuleLock::Unlock();
    }
    return S_OK;
}

} // namespace framework
