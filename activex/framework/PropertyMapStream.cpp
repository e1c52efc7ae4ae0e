/*
 * Writes and reads the property-map stream: a version word, then one item per map entry in map
 * order. An extent entry is one raw field; a Dispatch entry is a typed value fetched from or
 * stored into the object through IDispatch. Save and load walk the same map, so the entries' order
 * and types define the layout. Loading applies each value as soon as it is read and stops at the
 * first failure.
 */
#include "framework/PropertyMapStream.h"

#include "framework/StreamValues.h"

#include <oleauto.h>

namespace framework {

namespace {

// Only ExtentWidth selects cx; every other kind, Dispatch included, maps to cy, so callers pass
// only the two extent kinds.
LONG& ExtentField(SIZEL& extent, PropertyKind kind) {
    return kind == PropertyKind::ExtentWidth ? extent.cx : extent.cy;
}

// A short read leaves the extent as it was.
HRESULT LoadExtentField(IStream* stream, SIZEL& extent, PropertyKind kind) {
    LONG value = 0;
    const HRESULT hr = ReadBytes(stream, &value, sizeof value);
    if (SUCCEEDED(hr)) {
        ExtentField(extent, kind) = value;
    }
    return hr;
}

HRESULT GetProperty(IDispatch* object, DISPID id, VARIANT* value) {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value,
                          nullptr, nullptr);
}

HRESULT PutProperty(IDispatch* object, DISPID id, VARIANT* value) {
    // For DISPATCH_PROPERTYPUT, IDispatch::Invoke expects the value as the single named argument
    // DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {value, &named, 1, 1};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                          nullptr, nullptr);
}

HRESULT SaveProperty(IStream* stream, IDispatch* object, const PropertyMapEntry& entry) {
    VARIANT value;
    VariantInit(&value);
    // The fetched value is coerced in place to the map's type, so the stream carries the declared
    // type; for example, a VT_I2 holding 5 becomes VT_I4 5. A failed get or coercion becomes
    // E_FAIL, whatever the original error.
    if (FAILED(GetProperty(object, entry.dispid, &value)) ||
        FAILED(VariantChangeType(&value, &value, 0, entry.type))) {
        VariantClear(&value);
        return E_FAIL;
    }
    const HRESULT hr = WriteTypedValue(stream, value);
    VariantClear(&value);
    return hr;
}

HRESULT LoadProperty(IStream* stream, IDispatch* object, const PropertyMapEntry& entry) {
    VARIANT value;
    VariantInit(&value);
    // ReadTypedValue rejects a stored tag that differs from entry.type, so the put receives
    // exactly the declared type.
    HRESULT hr = ReadTypedValue(stream, entry.type, &value);
    if (SUCCEEDED(hr) && FAILED(PutProperty(object, entry.dispid, &value))) {
        hr = E_FAIL;
    }
    // Invoke arguments stay owned by the caller, so a string that was read is freed here in every
    // case.
    VariantClear(&value);
    return hr;
}

} // namespace

HRESULT SavePropertyMap(IStream* stream, IDispatch* object, const PropertyMap& map,
                        const SIZEL& extent) {
    const DWORD version = kPropertyStreamVersion;
    HRESULT hr = WriteBytes(stream, &version, sizeof version);
    // A local copy, because ExtentField needs a non-const reference; saving does not change the
    // caller's extent.
    SIZEL written = extent;
    for (const PropertyMapEntry& entry : map.entries) {
        // The check sits at the loop's head, so a failed version write stops before any entry is
        // written.
        if (FAILED(hr)) {
            break;
        }
        hr = entry.kind == PropertyKind::Dispatch
                 ? SaveProperty(stream, object, entry)
                 : WriteBytes(stream, &ExtentField(written, entry.kind), sizeof(LONG));
    }
    return hr;
}

HRESULT LoadPropertyMap(IStream* stream, IDispatch* object, const PropertyMap& map, SIZEL& extent) {
    DWORD version = 0;
    HRESULT hr = ReadBytes(stream, &version, sizeof version);
    // Older versions are read with the current layout; only a newer number is refused. For
    // example, 0x0A00 fails and 0x0800 continues.
    if (SUCCEEDED(hr) && version > kPropertyStreamVersion) {
        hr = E_FAIL;
    }
    for (const PropertyMapEntry& entry : map.entries) {
        if (FAILED(hr)) {
            break;
        }
        hr = entry.kind == PropertyKind::Dispatch ? LoadProperty(stream, object, entry)
                                                  : LoadExtentField(stream, extent, entry.kind);
    }
    return hr;
}

} // namespace framework
