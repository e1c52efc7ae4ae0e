// Stands in for ATL's IPersistStreamInitImpl: the property map saved to and loaded from a
// stream, and the requires-save flag as IsDirty.
//
// T provides ClassId(), Properties() (the property map), PropertyDispatch() (its IDispatch)
// and derives from ControlBase.
#pragma once

#include "framework/PropertyMapStream.h"

#include <ocidl.h>

namespace framework {

template <class T> class PersistStreamInitImpl : public IPersistStreamInit {
public:
    STDMETHODIMP GetClassID(CLSID* clsid) override {
        if (clsid == nullptr) {
            return E_POINTER;
        }
        *clsid = T::ClassId();
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return Self().RequiresSave() ? S_OK : S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override {
        if (stream == nullptr) {
            return E_POINTER;
        }
        const HRESULT hr =
            LoadPropertyMap(stream, Self().PropertyDispatch(), T::Properties(), Self().Extent());
        if (SUCCEEDED(hr)) {
            Self().SetDirty(false);
        }
        return hr;
    }
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override {
        if (stream == nullptr) {
            return E_POINTER;
        }
        const HRESULT hr =
            SavePropertyMap(stream, Self().PropertyDispatch(), T::Properties(), Self().Extent());
        if (SUCCEEDED(hr) && clearDirty) {
            Self().SetDirty(false);
        }
        return hr;
    }
    // The size of what Save would write now.
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override {
        if (size == nullptr) {
            return E_POINTER;
        }
        IStream* measure = nullptr;
        HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &measure);
        if (FAILED(hr)) {
            return hr;
        }
        hr = SavePropertyMap(measure, Self().PropertyDispatch(), T::Properties(), Self().Extent());
        if (SUCCEEDED(hr)) {
            LARGE_INTEGER none = {};
            hr = measure->Seek(none, STREAM_SEEK_CUR, size);
        }
        measure->Release();
        return hr;
    }
    // A new control keeps the values its constructor gave it.
    STDMETHODIMP InitNew() override {
        Self().SetDirty(true);
        return S_OK;
    }

protected:
    PersistStreamInitImpl() = default;
    ~PersistStreamInitImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
