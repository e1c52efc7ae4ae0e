// Stands in for ATL's IOleInPlaceActiveObjectImpl: the window; the control has no keys, menus
// or borders of its own, so the rest only acknowledges.
//
// T derives from ControlBase.
#pragma once

#include <oleidl.h>

namespace framework {

template <class T> class OleInPlaceActiveObjectImpl : public IOleInPlaceActiveObject {
public:
    STDMETHODIMP GetWindow(HWND* window) override { return Self().WindowOut(window); }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG) override { return S_FALSE; }
    STDMETHODIMP OnFrameWindowActivate(WINBOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(WINBOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(WINBOOL) override { return S_OK; }

protected:
    OleInPlaceActiveObjectImpl() = default;
    ~OleInPlaceActiveObjectImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
