// Stands in for ATL's IOleInPlaceObjectWindowlessImpl. In-place activation, windowed and
// windowless, comes with the activation code; until then every method answers E_NOTIMPL.
#pragma once

#include <ocidl.h>

namespace framework {

class OleInPlaceObjectWindowlessImpl : public IOleInPlaceObjectWindowless {
public:
    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP UIDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override { return E_NOTIMPL; }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDropTarget(IDropTarget**) override { return E_NOTIMPL; }

protected:
    OleInPlaceObjectWindowlessImpl() = default;
    ~OleInPlaceObjectWindowlessImpl() = default;
};

} // namespace framework
