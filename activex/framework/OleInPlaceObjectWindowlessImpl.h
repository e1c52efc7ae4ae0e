// Stands in for ATL's IOleInPlaceObjectWindowless: the window, deactivation and the position
// the container gives. A windowless control takes no window messages of its own (S_FALSE);
// drop targets and undo are not offered.
//
// T derives from ControlBase.
#pragma once

#include <ocidl.h>

namespace framework {

template <class T> class OleInPlaceObjectWindowlessImpl : public IOleInPlaceObjectWindowless {
public:
    STDMETHODIMP GetWindow(HWND* window) override { return Self().WindowOut(window); }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override { return Self().DeactivateInPlace(); }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override {
        return Self().Reposition(position, clip);
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
    STDMETHODIMP GetDropTarget(IDropTarget**) override { return E_NOTIMPL; }

protected:
    OleInPlaceObjectWindowlessImpl() = default;
    ~OleInPlaceObjectWindowlessImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
