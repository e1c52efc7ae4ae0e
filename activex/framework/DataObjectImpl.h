// Stands in for ATL's IDataObjectImpl: GetData is T's, data advise goes through the control's
// data-advise holder, and the other methods are not offered.
//
// T derives from ControlBase and has HRESULT ProvideData(FORMATETC*, STGMEDIUM*).
#pragma once

#include <objidl.h>

namespace framework {

template <class T> class DataObjectImpl : public IDataObject {
public:
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
        return Self().ProvideData(format, medium);
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD advf, IAdviseSink* sink,
                         DWORD* connection) override {
        return Self().DataAdvise(this, format, advf, sink, connection);
    }
    STDMETHODIMP DUnadvise(DWORD connection) override { return Self().DataUnadvise(connection); }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** out) override { return Self().EnumDataAdvise(out); }

protected:
    DataObjectImpl() = default;
    ~DataObjectImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
