// Stands in for ATL's CComObject: the most derived class of an object created standalone.
// Its IUnknown is the object's own, over the object's reference count.
#pragma once

#include "framework/ModuleLock.h"

#include <unknwn.h>

namespace framework {

template <class T> class ComObject final : public T {
public:
    ComObject() { ModuleLock::Lock(); }
    ~ComObject() override { ModuleLock::Unlock(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return this->InternalQueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->InternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG count = this->InternalRelease();
        if (count == 0) {
            delete this;
        }
        return count;
    }
};

} // namespace framework
