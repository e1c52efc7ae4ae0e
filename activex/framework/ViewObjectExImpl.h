// Stands in for ATL's IViewObjectExImpl: Draw prepares the context and calls T's OnDraw, the
// extent is the control's, the view is opaque with a solid background, and the view's advise
// sink is kept for the property puts' notices. Hit testing, colour sets and freezing are not
// offered.
//
// T derives from ControlBase and has HRESULT OnDraw(const DrawInfo&).
#pragma once

#include "framework/DrawPreparation.h"

#include <ocidl.h>

namespace framework {

template <class T> class ViewObjectExImpl : public IViewObjectEx {
public:
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                      WINBOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override {
        if (dc == nullptr || bounds == nullptr) {
            return E_INVALIDARG;
        }
        const RECT rect{bounds->left, bounds->top, bounds->right, bounds->bottom};
        return DrawPrepared(dc, rect, [this](const DrawInfo& info) { return Self().OnDraw(info); });
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) override {
        return Self().SetViewAdvise(aspects, advf, sink);
    }
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) override {
        return Self().GetViewAdvise(aspects, advf, sink);
    }
    STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL size) override {
        if (size == nullptr) {
            return E_POINTER;
        }
        *size = Self().Extent();
        return S_OK;
    }
    STDMETHODIMP GetRect(DWORD, LPRECTL) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewStatus(DWORD* status) override {
        if (status == nullptr) {
            return E_POINTER;
        }
        *status = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
        return S_OK;
    }
    STDMETHODIMP QueryHitPoint(DWORD, LPCRECT, POINT, LONG, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryHitRect(DWORD, LPCRECT, LPCRECT, LONG, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*,
                                  LPSIZEL) override {
        return E_NOTIMPL;
    }

protected:
    ViewObjectExImpl() = default;
    ~ViewObjectExImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
