// Stands in for ATL's IObjectWithSiteImpl: the site a container hands the object.
#pragma once

#include "framework/ComPtrAssign.h"

#include <ocidl.h>

namespace framework {

// Holds a reference to the site a container hands over, until the site is replaced or the object
// is destroyed.
class ObjectWithSiteImpl : public IObjectWithSite {
public:
    STDMETHODIMP SetSite(IUnknown* site) override {
        ComPtrAssign(site_, site);
        return S_OK;
    }
    STDMETHODIMP GetSite(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // The out pointer is cleared first, so without a site the caller sees null along with
        // E_FAIL.
        return site_ == nullptr ? E_FAIL : site_->QueryInterface(iid, out);
    }

protected:
    ObjectWithSiteImpl() = default;
    ~ObjectWithSiteImpl() {
        // The reference to the site is held until destruction unless SetSite replaces it.
        if (site_ != nullptr) {
            site_->Release();
        }
    }

private:
    IUnknown* site_ = nullptr;
};

} // namespace framework
