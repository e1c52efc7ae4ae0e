// Stands in for ATL's IOleControlImpl: the control has no mnemonics and reads no ambient
// property, so a change of one and frozen events are only acknowledged.
#pragma once

#include <ocidl.h>

namespace framework {

class OleControlImpl : public IOleControl {
public:
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(WINBOOL) override { return S_OK; }

protected:
    OleControlImpl() = default;
    ~OleControlImpl() = default;
};

} // namespace framework
