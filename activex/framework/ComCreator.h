// Stands in for ATL's CComCreator pair behind CComCoClass: creates an object standalone, or
// aggregated when an outer unknown is given, and hands out the asked-for interface.
#pragma once

#include "framework/ComAggObject.h"
#include "framework/ComObject.h"

#include <new>

namespace framework {

// The object is held by one reference while it is asked for the interface, so a failed
// request destroys it again.
template <class Object> HRESULT HandOut(Object* object, REFIID iid, void** out) {
    if (object == nullptr) {
        return E_OUTOFMEMORY;
    }
    object->AddRef();
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

template <class T> HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer == nullptr) {
        return HandOut(new (std::nothrow) ComObject<T>(), iid, out);
    }
    // An aggregate may ask only for the inner unknown.
    if (!IsEqualIID(iid, IID_IUnknown)) {
        return CLASS_E_NOAGGREGATION;
    }
    return HandOut(new (std::nothrow) ComAggObject<T>(outer), iid, out);
}

} // namespace framework
