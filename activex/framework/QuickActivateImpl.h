// Stands in for ATL's IQuickActivateImpl. Quick activation comes with the activation code;
// until then every method answers E_NOTIMPL.
#pragma once

#include <ocidl.h>

namespace framework {

class QuickActivateImpl : public IQuickActivate {
public:
    STDMETHODIMP QuickActivate(QACONTAINER*, QACONTROL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetContentExtent(LPSIZEL) override { return E_NOTIMPL; }
    STDMETHODIMP GetContentExtent(LPSIZEL) override { return E_NOTIMPL; }

protected:
    QuickActivateImpl() = default;
    ~QuickActivateImpl() = default;
};

} // namespace framework
