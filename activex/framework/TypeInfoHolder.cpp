/*
 * Loads the registered type library on first need and keeps one reference to the requested type
 * info. Name lookup and invocation are forwarded to it. Every public call runs Load first, so a
 * failed load is tried again on the next call.
 */
#include "framework/TypeInfoHolder.h"

#include <oleauto.h>

namespace framework {

namespace {

// The type library is registered under its own locale.
constexpr LCID kTypeLibraryLocale = 0x409;

} // namespace

// Releases the single reference that Load took.
TypeInfoHolder::~TypeInfoHolder() {
    if (info_ != nullptr) {
        info_->Release();
    }
}

HRESULT TypeInfoHolder::Load() {
    // Once info_ is set, the library is not consulted again.
    if (info_ != nullptr) {
        return S_OK;
    }
    ITypeLib* library = nullptr;
    HRESULT hr = LoadRegTypeLib(libid_, major_, minor_, kTypeLibraryLocale, &library);
    if (FAILED(hr)) {
        return hr;
    }
    // The library is released right after the lookup. On failure info_ stays null, so the next
    // call loads again.
    hr = library->GetTypeInfoOfGuid(guid_, &info_);
    library->Release();
    return hr;
}

HRESULT TypeInfoHolder::Get(ITypeInfo** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    const HRESULT hr = Load();
    if (SUCCEEDED(hr)) {
        // AddRef before handing the pointer out, so the caller's Release leaves the holder's own
        // reference in place.
        info_->AddRef();
        *out = info_;
    }
    return hr;
}

HRESULT TypeInfoHolder::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
    const HRESULT hr = Load();
    return FAILED(hr) ? hr : info_->GetIDsOfNames(names, count, ids);
}

HRESULT TypeInfoHolder::Invoke(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    const HRESULT hr = Load();
    return FAILED(hr) ? hr
                      : info_->Invoke(self, id, flags, params, result, exception, argumentError);
}

} // namespace framework
