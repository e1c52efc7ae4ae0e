/*
 * The COM class factory for the user-function object. Each factory counts itself into the module's
 * live-object count for as long as it exists. CreateInstance refuses aggregation and builds a
 * DataMatrixObj. LockServer moves the lock count that DllCanUnloadNow checks.
 */
#include "ClassFactory.h"

#include "DataMatrixObj.h"
#include "HandOut.h"
#include "ModuleState.h"

#include <new>

namespace hesperline {

ClassFactory::ClassFactory() {
    CountObjectIn();
}

ClassFactory::~ClassFactory() {
    CountObjectOut();
}

HRESULT ClassFactory::Create(REFIID riid, void** out) {
    // The count starts at 0. HandOutNew's AddRef, QueryInterface and Release leave only the
    // caller's reference, or destroy the factory when riid is refused.
    return HandOutNew(new (std::nothrow) ClassFactory, riid, out);
}

HRESULT ClassFactory::QueryInterface(REFIID riid, void** out) {
    if (!out) {
        return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

ULONG ClassFactory::Release() {
    const LONG left = InterlockedDecrement(&refCount_);
    // The last Release destroys the factory, which also takes it out of the object count.
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** out) {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer) {
        return CLASS_E_NOAGGREGATION;
    }
    return DataMatrixObj::Create(riid, out);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        LockModule();
    } else {
        UnlockModule();
    }
    return S_OK;
}

} // namespace hesperline
