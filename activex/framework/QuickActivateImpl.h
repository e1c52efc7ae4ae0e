// Stands in for ATL's IQuickActivateImpl: one call that gives the control its client site and
// the container's view sink, and answers the control's misc and view status.
//
// T derives from ControlBase and from ComCoClass.
#pragma once

#include <ocidl.h>
#include <ole2.h>

namespace framework {

template <class T> class QuickActivateImpl : public IQuickActivate {
public:
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override {
        if (container == nullptr || control == nullptr) {
            return E_POINTER;
        }
        if (container->cbSize < sizeof(QACONTAINER) || control->cbSize < sizeof(QACONTROL)) {
            return E_INVALIDARG;
        }
        Self().AttachClientSite(container->pClientSite);
        if (container->pAdviseSink != nullptr) {
            Self().SetViewAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
        }
        OleRegGetMiscStatus(T::ClassId(), DVASPECT_CONTENT, &control->dwMiscStatus);
        control->dwViewStatus = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
        control->dwEventCookie = 0;
        control->dwPropNotifyCookie = 0;
        control->dwPointerActivationPolicy = 0;
        return S_OK;
    }
    STDMETHODIMP SetContentExtent(LPSIZEL size) override {
        if (size == nullptr) {
            return E_POINTER;
        }
        Self().Extent() = *size;
        return S_OK;
    }
    STDMETHODIMP GetContentExtent(LPSIZEL size) override {
        if (size == nullptr) {
            return E_POINTER;
        }
        *size = Self().Extent();
        return S_OK;
    }

protected:
    QuickActivateImpl() = default;
    ~QuickActivateImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
