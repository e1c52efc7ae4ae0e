// Stands in for ATL's CComAggObject and CComContainedObject: an object created inside an
// aggregate. The aggregate gets the inner, non-delegating IUnknown, which owns the reference
// count; every interface of the object itself delegates its IUnknown to the controlling
// unknown of the aggregate.
#pragma once

#include "framework/ModuleLock.h"

#include <unknwn.h>

namespace framework {

template <class T> class ComContainedObject final : public T {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return this->OuterUnknown()->QueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->OuterUnknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return this->OuterUnknown()->Release(); }
};

template <class T> class ComAggObject final : public IUnknown {
public:
    explicit ComAggObject(IUnknown* outer) {
        ModuleLock::Lock();
        contained_.SetOuterUnknown(outer);
    }
    virtual ~ComAggObject() { ModuleLock::Unlock(); }
    ComAggObject(const ComAggObject&) = delete;
    ComAggObject& operator=(const ComAggObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return contained_.InternalQueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refCount_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG count = --refCount_;
        if (count == 0) {
            delete this;
        }
        return count;
    }

private:
    ULONG refCount_ = 0;
    ComContainedObject<T> contained_;
};

} // namespace framework
