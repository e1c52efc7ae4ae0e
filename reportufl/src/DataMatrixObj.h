// The user-function object of the report designer: IGlyphwell4CR, a dual interface whose
// IDispatch side is served by the library's own type library. It holds no encode state; the
// user functions keep theirs in the calling thread's record.
#pragma once

#include "DediRorora4RO.h"

#include <windows.h>

namespace hesperline {

class DataMatrixObj final : public IGlyphwell4CR {
public:
    // A new object handed out through QueryInterface(riid).
    static HRESULT Create(REFIID riid, void** out);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    // IGlyphwell4CR
    HRESULT STDMETHODCALLTYPE get_UFErrorText(BSTR* pVal) override;
    HRESULT STDMETHODCALLTYPE put_UFErrorText(BSTR text) override;
    HRESULT STDMETHODCALLTYPE get_UFPrefixFunctions(VARIANT_BOOL* pVal) override;
    HRESULT STDMETHODCALLTYPE DataMatrixEncodeSet(BSTR strDateToEncode, LONG sizeID,
                                                  LONG* chunks) override;
    HRESULT STDMETHODCALLTYPE DataMatrixEncodeSet_RAS(BSTR strDateToEncode, LONG sizeID,
                                                      LONG* chunks) override;
    HRESULT STDMETHODCALLTYPE DataMatrixEncodeGet(LONG trunk_no, BSTR* strOutChunk) override;

private:
    DataMatrixObj();
    ~DataMatrixObj();
    DataMatrixObj(const DataMatrixObj&) = delete;
    DataMatrixObj& operator=(const DataMatrixObj&) = delete;

    HRESULT EncodeSet(BSTR text, LONG sizeID, LONG* chunks, bool shiftDigits);

    LONG refCount_ = 0;
    ITypeInfo* typeInfo_ = nullptr;
};

} // namespace hesperline
