// Stands in for ATL's IPersistStorageImpl: the stream persistence of the object in a stream
// named "Contents" of the container's storage.
//
// T derives from PersistStreamInitImpl<T>.
#pragma once

#include <ocidl.h>

namespace framework {

// Load and Save both use this one name. If a storage holds no stream by this name, Load returns
// OpenStream's error.
inline constexpr const wchar_t* kContentsStream = L"Contents";

// Forwards each IPersistStorage call to T's IPersistStreamInit. The storage given to InitNew,
// SaveCompleted and HandsOffStorage is ignored, so no storage pointer is kept between calls.
template <class T> class PersistStorageImpl : public IPersistStorage {
public:
    STDMETHODIMP GetClassID(CLSID* clsid) override { return Stream()->GetClassID(clsid); }
    STDMETHODIMP IsDirty() override { return Stream()->IsDirty(); }
    STDMETHODIMP InitNew(IStorage*) override { return Stream()->InitNew(); }
    STDMETHODIMP Load(IStorage* storage) override {
        if (storage == nullptr) {
            return E_POINTER;
        }
        IStream* contents = nullptr;
        // Streams inside a compound-file storage must be opened with STGM_SHARE_EXCLUSIVE.
        HRESULT hr = storage->OpenStream(
            kContentsStream, nullptr, STGM_DIRECT | STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &contents);
        if (SUCCEEDED(hr)) {
            hr = Stream()->Load(contents);
            // The stream is released whether or not the load succeeded; hr keeps the load's
            // result.
            contents->Release();
        }
        return hr;
    }
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override {
        if (storage == nullptr) {
            return E_POINTER;
        }
        IStream* contents = nullptr;
        // STGM_CREATE replaces an existing Contents stream, so saving into the storage it was
        // loaded from overwrites the old data instead of failing.
        HRESULT hr = storage->CreateStream(
            kContentsStream, STGM_DIRECT | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_WRITE, 0, 0,
            &contents);
        if (SUCCEEDED(hr)) {
            hr = Stream()->Save(contents, sameAsLoad);
            contents->Release();
        }
        return hr;
    }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

protected:
    PersistStorageImpl() = default;
    ~PersistStorageImpl() = default;

private:
    // Casts to T first and then up to IPersistStreamInit, so the call reaches T's
    // PersistStreamInitImpl base.
    IPersistStreamInit* Stream() {
        return static_cast<IPersistStreamInit*>(&static_cast<T&>(*this));
    }
};

} // namespace framework
