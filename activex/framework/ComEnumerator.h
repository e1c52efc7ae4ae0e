// Stands in for ATL's CComEnum: an enumerator over a snapshot of items. Each item the
// enumerator holds or hands out carries its own reference; the owner stays alive as long as
// the enumerator.
#pragma once

#include <ocidl.h>

#include <new>
#include <utility>
#include <vector>

namespace framework {

// Each item kind gets its own copy and release pair: a connection point pointer is referenced
// itself, while a connection is referenced through its pUnk.
inline void CopyItem(IConnectionPoint*& to, IConnectionPoint* from) {
    to = from;
    to->AddRef();
}
inline void ReleaseItem(IConnectionPoint* item) {
    item->Release();
}
inline void CopyItem(CONNECTDATA& to, const CONNECTDATA& from) {
    to = from;
    to.pUnk->AddRef();
}
inline void ReleaseItem(const CONNECTDATA& item) {
    item.pUnk->Release();
}

template <class Base, const IID* BaseIid, class Item> class ComEnumerator final : public Base {
public:
    // Takes copies of the items.
    ComEnumerator(const std::vector<Item>& items, IUnknown* owner, std::size_t position = 0)
        : items_(items.size()), owner_(owner), position_(position) {
        // Every copied item takes a reference, and the owner is referenced too, so the items and
        // their source stay alive while the enumerator exists.
        for (std::size_t i = 0; i < items.size(); ++i) {
            CopyItem(items_[i], items[i]);
        }
        owner_->AddRef();
    }
    virtual ~ComEnumerator() {
        for (const Item& item : items_) {
            ReleaseItem(item);
        }
        owner_->Release();
    }
    ComEnumerator(const ComEnumerator&) = delete;
    ComEnumerator& operator=(const ComEnumerator&) = delete;

    // A new enumerator with one reference, or null when memory is short.
    static Base* Create(const std::vector<Item>& items, IUnknown* owner, std::size_t position = 0) {
        // The count starts at zero, so the reference taken here is the one the caller receives.
        auto* enumerator = new (std::nothrow) ComEnumerator(items, owner, position);
        if (enumerator != nullptr) {
            enumerator->AddRef();
        }
        return enumerator;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, *BaseIid)) {
            return E_NOINTERFACE;
        }
        *out = static_cast<Base*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refCount_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG count = --refCount_;
        if (count == 0) {
            delete this;
        }
        return count;
    }

    STDMETHODIMP Next(ULONG count, Item* out, ULONG* fetched) override {
        // One item may be fetched without a count pointer; asking for more needs somewhere to
        // report how many were actually fetched.
        if (out == nullptr || (count > 1 && fetched == nullptr)) {
            return out == nullptr ? E_POINTER : E_INVALIDARG;
        }
        ULONG done = 0;
        for (; done < count && position_ < items_.size(); ++done, ++position_) {
            // Each item handed out carries a fresh reference that the caller must release.
            CopyItem(out[done], items_[position_]);
        }
        if (fetched != nullptr) {
            *fetched = done;
        }
        // With three items at position 2, Next(2) copies one item, sets fetched to 1, leaves
        // position at 3 and returns S_FALSE.
        return done == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        const std::size_t left = items_.size() - position_;
        const bool all = count <= left;
        // A skip past the end stops at the end: with four items at position 3, Skip(5) moves to 4
        // and returns S_FALSE.
        position_ += all ? count : left;
        return all ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        position_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(Base** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = Create(items_, owner_, position_);
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }

private:
    std::vector<Item> items_;
    IUnknown* owner_;
    std::size_t position_;
    ULONG refCount_ = 0;
};

using ConnectionPointEnumerator =
    ComEnumerator<IEnumConnectionPoints, &IID_IEnumConnectionPoints, IConnectionPoint*>;
using ConnectionEnumerator = ComEnumerator<IEnumConnections, &IID_IEnumConnections, CONNECTDATA>;

} // namespace framework
