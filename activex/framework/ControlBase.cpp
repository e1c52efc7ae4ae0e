/*
 * Keeps the shared OLE state of an embedded control: the extent, the dirty flag, the data-advise
 * holder and the view's advise sink. Data advise connections go to a holder that the first
 * DataAdvise call creates, so every data call before that answers without one. FireViewChange
 * chooses how to repaint from the in-place state that the activation code keeps in the protected
 * fields.
 */
#include "framework/ControlBase.h"

#include "framework/ComPtrAssign.h"

#include <ole2.h>

namespace framework {

// The data and view sinks are released first; then in-place deactivation and detaching the client
// site run while the OLE advise holder is still held, and that holder is released last.
ControlBase::~ControlBase() {
    if (dataAdviseHolder_ != nullptr) {
        dataAdviseHolder_->Release();
    }
    if (viewSink_ != nullptr) {
        viewSink_->Release();
    }
    DeactivateInPlace();
    AttachClientSite(nullptr);
    if (oleAdviseHolder_ != nullptr) {
        oleAdviseHolder_->Release();
    }
}

HRESULT ControlBase::SendOnDataChange(IDataObject* data, DWORD advf) {
    // The 0 is the data-advise holder's reserved argument.
    return dataAdviseHolder_ == nullptr ? S_OK : dataAdviseHolder_->SendOnDataChange(data, 0, advf);
}

HRESULT ControlBase::DataAdvise(IDataObject* data, FORMATETC* format, DWORD advf, IAdviseSink* sink,
                                DWORD* connection) {
    // The holder is made only when the first sink asks for one, so a control that is never
    // data-advised never creates it.
    if (dataAdviseHolder_ == nullptr) {
        const HRESULT hr = CreateDataAdviseHolder(&dataAdviseHolder_);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return dataAdviseHolder_->Advise(data, format, advf, sink, connection);
}

HRESULT ControlBase::DataUnadvise(DWORD connection) {
    // With no holder, no connection can have been handed out, so every cookie is unknown.
    return dataAdviseHolder_ == nullptr ? OLE_E_NOCONNECTION
                                        : dataAdviseHolder_->Unadvise(connection);
}

HRESULT ControlBase::EnumDataAdvise(IEnumSTATDATA** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    // The out pointer is cleared before the holder check, so the caller never reads an old value
    // on failure.
    return dataAdviseHolder_ == nullptr ? E_FAIL : dataAdviseHolder_->EnumAdvise(out);
}

HRESULT ControlBase::FireViewChange() {
    // A window of its own is preferred over the windowless site; if neither exists while in-place
    // active, nothing is invalidated.
    if (inPlaceActive_) {
        if (window_ != nullptr) {
            InvalidateRect(window_, nullptr, TRUE);
        } else if (windowless_ && windowlessSite_ != nullptr) {
            windowlessSite_->InvalidateRect(nullptr, TRUE);
        }
    } else if (viewSink_ != nullptr) {
        // -1 asks for the whole content aspect rather than one piece of it.
        viewSink_->OnViewChange(DVASPECT_CONTENT, -1);
    }
    return S_OK;
}

HRESULT ControlBase::SetViewAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) {
    // Aspects and flags are only stored here and handed back by GetViewAdvise; FireViewChange does
    // not look at them.
    ComPtrAssign(viewSink_, sink);
    viewAspects_ = aspects;
    viewAdviseFlags_ = advf;
    return S_OK;
}

HRESULT ControlBase::GetViewAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) {
    if (aspects != nullptr) {
        *aspects = viewAspects_;
    }
    if (advf != nullptr) {
        *advf = viewAdviseFlags_;
    }
    if (sink != nullptr) {
        *sink = viewSink_;
        if (viewSink_ != nullptr) {
            // The caller receives its own reference and must release it.
            viewSink_->AddRef();
        }
    }
    return S_OK;
}

} // namespace framework
