// Stands in for ATL's IOleInPlaceActiveObjectImpl. In-place activation comes with the
// activation code; until then every method answers E_NOTIMPL.
#pragma once

#include <oleidl.h>

namespace framework {

class OleInPlaceActiveObjectImpl : public IOleInPlaceActiveObject {
public:
    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG) override { return E_NOTIMPL; }
    STDMETHODIMP OnFrameWindowActivate(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP OnDocWindowActivate(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnableModeless(WINBOOL) override { return E_NOTIMPL; }

protected:
    OleInPlaceActiveObjectImpl() = default;
    ~OleInPlaceActiveObjectImpl() = default;
};

} // namespace framework
