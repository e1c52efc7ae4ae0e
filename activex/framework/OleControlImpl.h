// Stands in for ATL's IOleControlImpl. Mnemonics, ambient properties and event freezing come
// with the activation code; until then every method answers E_NOTIMPL.
#pragma once

#include <ocidl.h>

namespace framework {

class OleControlImpl : public IOleControl {
public:
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return E_NOTIMPL; }
    STDMETHODIMP FreezeEvents(WINBOOL) override { return E_NOTIMPL; }

protected:
    OleControlImpl() = default;
    ~OleControlImpl() = default;
};

} // namespace framework
