// Stands in for the state ATL's CComControlBase keeps for a control: its extent, the
// requires-save flag, the data-advise holder, the view's advise sink, the client site and the
// in-place state that decides how the view is invalidated.
#pragma once

#include "framework/DrawPreparation.h"

#include <ocidl.h>
#include <oleidl.h>

namespace framework {

class ControlBase {
public:
    // 2 cm square, in HIMETRIC units.
    static constexpr LONG kDefaultExtent = 5080;

    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    SIZEL& Extent() { return extent_; }
    const SIZEL& NaturalExtent() const { return naturalExtent_; }

    bool RequiresSave() const { return requiresSave_; }
    void SetDirty(bool dirty) { requiresSave_ = dirty; }

    // Tells the data-advise sinks that the data of `data` changed; S_OK while none is advised.
    HRESULT SendOnDataChange(IDataObject* data, DWORD advf);
    HRESULT DataAdvise(IDataObject* data, FORMATETC* format, DWORD advf, IAdviseSink* sink,
                       DWORD* connection);
    HRESULT DataUnadvise(DWORD connection);
    HRESULT EnumDataAdvise(IEnumSTATDATA** out);

    // Redraws the control: its window, its windowless site's area, or, while it is not in-place
    // active, through the view's advise sink.
    HRESULT FireViewChange();
    HRESULT SetViewAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink);
    HRESULT GetViewAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink);

    // Paints the control; called for IViewObject::Draw and by the control's window.
    virtual HRESULT OnDraw(const DrawInfo& info) = 0;

    // Embedding: the client site, the container's advise sinks, and in-place activation,
    // windowless where the site offers it, else in a child window of the site's window.
    HRESULT AttachClientSite(IOleClientSite* site);
    HRESULT ClientSiteOut(IOleClientSite** site);
    HRESULT OleAdvise(IAdviseSink* sink, DWORD* connection);
    HRESULT OleUnadvise(DWORD connection);
    HRESULT OleEnumAdvise(IEnumSTATDATA** out);
    HRESULT ActivateInPlace();
    HRESULT DeactivateInPlace();
    HRESULT Reposition(const RECT* position, const RECT* clip);
    HRESULT WindowOut(HWND* window);

protected:
    ControlBase() = default;
    ~ControlBase();

    // A control that always takes a window of its own, even where the site offers windowless
    // activation (ATL's m_bWindowOnly).
    bool windowOnly_ = false;

    // In-place state, kept by the activation code.
    bool inPlaceActive_ = false;
    bool windowless_ = false;
    HWND window_ = nullptr;
    IOleInPlaceSiteWindowless* windowlessSite_ = nullptr;
    IOleInPlaceSite* inPlaceSite_ = nullptr;
    IOleClientSite* clientSite_ = nullptr;
    IOleAdviseHolder* oleAdviseHolder_ = nullptr;
    RECT position_ = {0, 0, 0, 0};

private:
    SIZEL extent_ = {kDefaultExtent, kDefaultExtent};
    SIZEL naturalExtent_ = {kDefaultExtent, kDefaultExtent};
    bool requiresSave_ = false;
    IDataAdviseHolder* dataAdviseHolder_ = nullptr;
    IAdviseSink* viewSink_ = nullptr;
    DWORD viewAspects_ = 0;
    DWORD viewAdviseFlags_ = 0;
};

} // namespace framework
