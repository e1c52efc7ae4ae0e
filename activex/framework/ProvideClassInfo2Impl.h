// Stands in for ATL's IProvideClassInfo2Impl: the coclass's type information and its default
// source interface.
#pragma once

#include "framework/TypeInfoHolder.h"

#include <ocidl.h>

namespace framework {

// Class info comes from version 1.0 of the type library given by libid, loaded on the first
// GetClassInfo through TypeInfoHolder.
class ProvideClassInfo2Impl : public IProvideClassInfo2 {
public:
    STDMETHODIMP GetClassInfo(ITypeInfo** out) override { return classInfo_.Get(out); }
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override {
        if (guid == nullptr) {
            return E_POINTER;
        }
        // Only the default-source-dispinterface kind is answered; any other kind sets guid to
        // GUID_NULL and returns E_INVALIDARG.
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
            *guid = GUID_NULL;
            return E_INVALIDARG;
        }
        *guid = *sourceIid_;
        return S_OK;
    }

protected:
    // sourceIid is kept by address, so it must outlive this object, as a static IID constant does.
    ProvideClassInfo2Impl(const GUID& libid, const CLSID& clsid, const IID& sourceIid)
        : classInfo_(libid, 1, 0, clsid), sourceIid_(&sourceIid) {}
    ~ProvideClassInfo2Impl() = default;

private:
    TypeInfoHolder classInfo_;
    const IID* sourceIid_;
};

} // namespace framework
