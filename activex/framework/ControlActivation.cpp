// ControlBase's embedding half: client site, the container's advise sinks and in-place
// activation.
#include "framework/ComPtrAssign.h"
#include "framework/ControlBase.h"
#include "framework/ControlWindow.h"

#include <ole2.h>

namespace framework {

namespace {

// Returns the asked-for interface with the reference QueryInterface took, or null when the source
// is null or refuses.
template <class I> I* QueryFrom(IUnknown* from, REFIID iid) {
    I* found = nullptr;
    if (from == nullptr || FAILED(from->QueryInterface(iid, reinterpret_cast<void**>(&found)))) {
        return nullptr;
    }
    return found;
}

// The position and clip the site gives for its window; the frame and document are not kept.
HRESULT TakeWindowContext(IOleInPlaceSite* site, RECT& position) {
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof(frameInfo);
    const HRESULT hr = site->GetWindowContext(&frame, &document, &position, &clip, &frameInfo);
    // GetWindowContext hands out referenced frame and document pointers; both are released at once
    // because neither is kept.
    if (frame != nullptr) {
        frame->Release();
    }
    if (document != nullptr) {
        document->Release();
    }
    return hr;
}

} // namespace

HRESULT ControlBase::AttachClientSite(IOleClientSite* site) {
    // Passing null releases the held site.
    ComPtrAssign(clientSite_, site);
    return S_OK;
}

HRESULT ControlBase::ClientSiteOut(IOleClientSite** site) {
    if (site == nullptr) {
        return E_POINTER;
    }
    *site = clientSite_;
    // With no site the out value is null and S_OK is still returned.
    if (clientSite_ != nullptr) {
        clientSite_->AddRef();
    }
    return S_OK;
}

HRESULT ControlBase::OleAdvise(IAdviseSink* sink, DWORD* connection) {
    // The advise holder is created on the first advise; unadvising or enumerating before then
    // fails without creating it.
    if (oleAdviseHolder_ == nullptr) {
        const HRESULT hr = CreateOleAdviseHolder(&oleAdviseHolder_);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return oleAdviseHolder_->Advise(sink, connection);
}

HRESULT ControlBase::OleUnadvise(DWORD connection) {
    return oleAdviseHolder_ == nullptr ? OLE_E_NOCONNECTION
                                       : oleAdviseHolder_->Unadvise(connection);
}

HRESULT ControlBase::OleEnumAdvise(IEnumSTATDATA** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    return oleAdviseHolder_ == nullptr ? E_FAIL : oleAdviseHolder_->EnumAdvise(out);
}

HRESULT ControlBase::ActivateInPlace() {
    if (inPlaceActive_) {
        return S_OK;
    }
    if (clientSite_ == nullptr) {
        return E_UNEXPECTED;
    }
    IOleInPlaceSiteWindowless* windowless =
        QueryFrom<IOleInPlaceSiteWindowless>(clientSite_, IID_IOleInPlaceSiteWindowless);
    // A windowless site is also an IOleInPlaceSite, so its pointer serves as the site; only
    // without one is the plain site asked for. Either way, site holds one reference.
    IOleInPlaceSite* site = windowless != nullptr
                                ? windowless
                                : QueryFrom<IOleInPlaceSite>(clientSite_, IID_IOleInPlaceSite);
    if (site == nullptr) {
        return E_FAIL;
    }
    if (site->CanInPlaceActivate() != S_OK) {
        site->Release();
        return E_FAIL;
    }
    // Windowless activation needs a windowless site that agrees to it, and is never chosen when
    // the control is window-only.
    windowless_ =
        !windowOnly_ && windowless != nullptr && windowless->CanWindowlessActivate() == S_OK;
    BOOL noRedraw = FALSE;
    const HRESULT activated = windowless_
                                  ? windowless->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS)
                                  : site->OnInPlaceActivate();
    if (FAILED(activated)) {
        site->Release();
        windowless_ = false;
        return activated;
    }
    // The site's reference passes to inPlaceSite_, which DeactivateInPlace releases.
    inPlaceSite_ = site;
    inPlaceActive_ = true;
    if (windowless_) {
        ComPtrAssign(windowlessSite_, windowless);
    }
    TakeWindowContext(site, position_);
    if (!windowless_) {
        HWND parent = nullptr;
        site->GetWindow(&parent);
        window_ = CreateControlWindow(parent, position_, this);
        if (window_ == nullptr) {
            // Deactivating tells the site the activation is over and releases the site before the
            // failure is returned.
            DeactivateInPlace();
            return E_FAIL;
        }
    }
    return S_OK;
}

HRESULT ControlBase::DeactivateInPlace() {
    if (!inPlaceActive_) {
        return S_OK;
    }
    // Clearing the flag first makes any later call return at once.
    inPlaceActive_ = false;
    if (window_ != nullptr) {
        DestroyControlWindow(window_);
        window_ = nullptr;
    }
    IOleInPlaceSite* site = inPlaceSite_;
    inPlaceSite_ = nullptr;
    // A windowless activation ends with the windowless notice, a windowed one with the plain
    // notice; the held windowless reference is dropped afterwards either way.
    if (windowless_ && windowlessSite_ != nullptr) {
        windowlessSite_->OnInPlaceDeactivateEx(TRUE);
    } else {
        site->OnInPlaceDeactivate();
    }
    ComPtrAssign<IOleInPlaceSiteWindowless>(windowlessSite_, nullptr);
    windowless_ = false;
    site->Release();
    return S_OK;
}

HRESULT ControlBase::Reposition(const RECT* position, const RECT*) {
    if (position == nullptr) {
        return E_POINTER;
    }
    // The rectangle is stored whether or not a window exists; only a windowed control is moved,
    // and the clip argument is ignored.
    position_ = *position;
    if (window_ != nullptr) {
        MoveWindow(window_, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    }
    return S_OK;
}

HRESULT ControlBase::WindowOut(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    // A windowless or inactive control has no window, so the out value is null and E_FAIL is
    // returned.
    return window_ != nullptr ? S_OK : E_FAIL;
}

} // namespace framework
