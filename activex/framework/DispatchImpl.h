// Stands in for ATL's IDispatchImpl (and the dispatch part of CStockPropImpl): IDispatch of a
// dual interface through its type information in the registered type library.
#pragma once

#include "framework/TypeInfoHolder.h"

#include <oaidl.h>

namespace framework {

template <class Interface> class DispatchImpl : public Interface {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        return index != 0 ? DISP_E_BADINDEX : typeInfo_.Get(out);
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return typeInfo_.GetIDsOfNames(names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        return typeInfo_.Invoke(static_cast<Interface*>(this), id, flags, params, result, exception,
                                argumentError);
    }

protected:
    DispatchImpl(const GUID& libid, const IID& iid) : typeInfo_(libid, 1, 0, iid) {}
    ~DispatchImpl() = default;

private:
    TypeInfoHolder typeInfo_;
};

} // namespace framework
