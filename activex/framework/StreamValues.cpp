/*
 * Implements the stream encodings: byte reads and writes that must transfer exactly the requested
 * size, and typed values written as a VARTYPE tag followed by a 32-bit integer or a
 * length-prefixed string. ReadTypedValue checks the tag against the expected type before reading
 * the payload. It sets the variant's type only once the payload is complete.
 */
#include "framework/StreamValues.h"

#include <oleauto.h>

#include <algorithm>
#include <vector>

namespace framework {

namespace {

HRESULT WriteWord(IStream* stream, std::uint32_t word) {
    return WriteBytes(stream, &word, sizeof word);
}

HRESULT WriteString(IStream* stream, BSTR text) {
    if (text == nullptr) {
        // A null BSTR is written as count 0 with no bytes, and ReadString turns that back into a
        // null BSTR.
        return WriteWord(stream, 0);
    }
    // The count includes the NUL that a BSTR carries after its bytes. For example, L"ab" has 4
    // bytes and is written as count 6 followed by 6 bytes.
    const std::uint32_t count = SysStringByteLen(text) + sizeof(OLECHAR);
    const HRESULT hr = WriteWord(stream, count);
    return FAILED(hr) ? hr : WriteBytes(stream, text, count);
}

// The text ends at its first NUL; an odd last byte belongs to no character.
HRESULT ReadString(IStream* stream, BSTR* text) {
    std::uint32_t count = 0;
    HRESULT hr = ReadBytes(stream, &count, sizeof count);
    if (FAILED(hr)) {
        return hr;
    }
    *text = nullptr;
    if (count == 0) {
        return S_OK;
    }
    // A count of 1 cannot even hold the NUL.
    if (count == 1) {
        return E_FAIL;
    }
    if (count > kLargestStreamString) {
        return E_ACCESSDENIED;
    }
    // The extra zeroed unit ensures find meets a NUL even when the stored bytes hold none. For
    // example, count 5 gives 3 units, and the bytes read fill 2.5 of them.
    std::vector<OLECHAR> units(count / sizeof(OLECHAR) + 1, 0);
    hr = ReadBytes(stream, units.data(), count);
    if (FAILED(hr)) {
        return hr;
    }
    // The length stops at the first NUL, so anything after an embedded NUL is dropped.
    const auto end = std::find(units.begin(), units.end(), OLECHAR{0});
    *text = SysAllocStringLen(units.data(), static_cast<UINT>(end - units.begin()));
    return *text == nullptr ? E_OUTOFMEMORY : S_OK;
}

} // namespace

HRESULT WriteBytes(IStream* stream, const void* data, ULONG size) {
    ULONG written = 0;
    const HRESULT hr = stream->Write(data, size, &written);
    if (FAILED(hr)) {
        return hr;
    }
    // A write that reports success but transfers fewer bytes is reported as a full medium.
    return written == size ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT ReadBytes(IStream* stream, void* data, ULONG size) {
    ULONG read = 0;
    const HRESULT hr = stream->Read(data, size, &read);
    if (FAILED(hr)) {
        return hr;
    }
    return read == size ? S_OK : E_FAIL;
}

HRESULT WriteTypedValue(IStream* stream, const VARIANT& value) {
    const VARTYPE type = value.vt;
    HRESULT hr = WriteBytes(stream, &type, sizeof type);
    if (FAILED(hr)) {
        return hr;
    }
    // For a type outside the three, the tag has already been written when E_FAIL is returned.
    switch (type) {
    case VT_I4:
        return WriteBytes(stream, &value.lVal, sizeof value.lVal);
    case VT_UI4:
        return WriteBytes(stream, &value.ulVal, sizeof value.ulVal);
    case VT_BSTR:
        return WriteString(stream, value.bstrVal);
    default:
        return E_FAIL;
    }
}

HRESULT ReadTypedValue(IStream* stream, VARTYPE type, VARIANT* value) {
    VARTYPE stored = VT_EMPTY;
    HRESULT hr = ReadBytes(stream, &stored, sizeof stored);
    if (FAILED(hr)) {
        return hr;
    }
    // A mismatched tag fails before value is touched.
    if (stored != type) {
        return E_FAIL;
    }
    // vt stays VT_EMPTY until the payload is read, so after a failed read the caller's
    // VariantClear finds an empty variant.
    VariantInit(value);
    switch (type) {
    case VT_I4:
        hr = ReadBytes(stream, &value->lVal, sizeof value->lVal);
        break;
    case VT_UI4:
        hr = ReadBytes(stream, &value->ulVal, sizeof value->ulVal);
        break;
    case VT_BSTR:
        hr = ReadString(stream, &value->bstrVal);
        break;
    default:
        return E_FAIL;
    }
    if (SUCCEEDED(hr)) {
        value->vt = type;
    }
    return hr;
}

} // namespace framework
