// Stands in for ATL's IOleObjectImpl: the client site, the container's advise sinks, the
// extent, and the verbs that activate the control in place (show, primary, in-place and UI
// activation all activate in place; hide deactivates). What the registry knows (verbs, user
// type, misc status) is read from it. Linking, monikers and data exchange are not offered.
//
// T derives from ControlBase and from ComCoClass.
#pragma once

#include <ole2.h>
#include <oleidl.h>

namespace framework {

template <class T> class OleObjectImpl : public IOleObject {
public:
    STDMETHODIMP SetClientSite(IOleClientSite* site) override {
        return Self().AttachClientSite(site);
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override {
        return Self().ClientSiteOut(site);
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override {
        Self().DeactivateInPlace();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, WINBOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override {
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return Self().ActivateInPlace();
        case OLEIVERB_HIDE:
            return Self().DeactivateInPlace();
        default:
            return E_NOTIMPL;
        }
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override {
        return OleRegEnumVerbs(T::ClassId(), verbs);
    }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override {
        if (id == nullptr) {
            return E_POINTER;
        }
        *id = T::ClassId();
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override {
        return OleRegGetUserType(T::ClassId(), form, type);
    }
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override {
        if (aspect != DVASPECT_CONTENT) {
            return DV_E_DVASPECT;
        }
        if (size == nullptr) {
            return E_POINTER;
        }
        Self().Extent() = *size;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override {
        if (aspect != DVASPECT_CONTENT) {
            return DV_E_DVASPECT;
        }
        if (size == nullptr) {
            return E_POINTER;
        }
        *size = Self().Extent();
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override {
        return Self().OleAdvise(sink, connection);
    }
    STDMETHODIMP Unadvise(DWORD connection) override { return Self().OleUnadvise(connection); }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** out) override { return Self().OleEnumAdvise(out); }
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override {
        return OleRegGetMiscStatus(T::ClassId(), aspect, status);
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

protected:
    OleObjectImpl() = default;
    ~OleObjectImpl() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace framework
