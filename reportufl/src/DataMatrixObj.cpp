// The object's life and its IDispatch side over the library's own type library.
#include "DataMatrixObj.h"

#include "HandOut.h"
#include "ModulePath.h"
#include "ModuleState.h"

#include <new>

namespace hesperline {

namespace {

// Hands the object's type information to call for IID_NULL, the only interface the dispatch
// calls serve, and releases it afterwards.
template <class Call> HRESULT WithTypeInfo(IDispatch* object, REFIID riid, LCID locale, Call call) {
    // The dispatch calls accept only IID_NULL as riid, and anything else is refused before any
    // type information is loaded.
    if (riid != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    ITypeInfo* info = nullptr;
    // This goes through GetTypeInfo, so the first call loads and caches the type info. The
    // reference taken here is dropped after call returns.
    const HRESULT got = object->GetTypeInfo(0, locale, &info);
    if (FAILED(got)) {
        return got;
    }
    const HRESULT result = call(info);
    info->Release();
    return result;
}

} // namespace

DataMatrixObj::DataMatrixObj() {
    // Counted so that DllCanUnloadNow reports busy while any object lives.
    CountObjectIn();
}

DataMatrixObj::~DataMatrixObj() {
    if (typeInfo_) {
        typeInfo_->Release();
    }
    CountObjectOut();
}

HRESULT DataMatrixObj::Create(REFIID riid, void** out) {
    return HandOutNew(new (std::nothrow) DataMatrixObj, riid, out);
}

HRESULT DataMatrixObj::QueryInterface(REFIID riid, void** out) {
    if (!out) {
        return E_POINTER;
    }
    // The class derives only from IGlyphwell4CR, so one pointer serves IUnknown, IDispatch and
    // IGlyphwell4CR alike, and COM identity stays stable.
    if (riid == IID_IUnknown || riid == IID_IGlyphwell4CR || riid == IID_IDispatch) {
        *out = static_cast<IGlyphwell4CR*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG DataMatrixObj::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

ULONG DataMatrixObj::Release() {
    const LONG left = InterlockedDecrement(&refCount_);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT DataMatrixObj::GetTypeInfoCount(UINT* count) {
    if (!count) {
        return E_POINTER;
    }
    *count = 1;
    return S_OK;
}

HRESULT DataMatrixObj::GetTypeInfo(UINT index, LCID, ITypeInfo** out) {
    if (index != 0 || !out) {
        return E_POINTER;
    }
    // Loaded lazily, once per object. On failure typeInfo_ is set back to null, so the next call
    // tries again.
    if (!typeInfo_) {
        ITypeLib* library = nullptr;
        const HRESULT loaded = LoadOwnTypeLibrary(&library);
        if (FAILED(loaded)) {
            return loaded;
        }
        const HRESULT found = library->GetTypeInfoOfGuid(IID_IGlyphwell4CR, &typeInfo_);
        // The library reference is dropped once the type info is found, and typeInfo_ is the only
        // reference the object keeps.
        library->Release();
        if (FAILED(found)) {
            typeInfo_ = nullptr;
            return found;
        }
    }
    *out = typeInfo_;
    // The caller gets its own reference, and the cached one is released in the destructor.
    typeInfo_->AddRef();
    return S_OK;
}

HRESULT DataMatrixObj::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                     DISPID* ids) {
    return WithTypeInfo(this, riid, locale, [&](ITypeInfo* info) {
        return DispGetIDsOfNames(info, names, count, ids);
    });
}

HRESULT DataMatrixObj::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                              DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                              UINT* argumentError) {
    return WithTypeInfo(this, riid, locale, [&](ITypeInfo* info) {
        // Invoke calls through the type info onto this object's vtable, which is how scripted
        // calls reach the IGlyphwell4CR methods.
        return info->Invoke(static_cast<IGlyphwell4CR*>(this), id, flags, parameters, result,
                            exception, argumentError);
    });
}

} // namespace hesperline
