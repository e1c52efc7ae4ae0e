// The platform's registrar (served by atl.dll), which runs registry scripts. The mingw headers
// do not declare it, so its interface is declared here from its documented slots.
#pragma once

#include <unknwn.h>

namespace framework {

// {44EC053A-400F-11D0-9DCD-00A0C90391D3}
inline constexpr CLSID CLSID_Registrar = {
    0x44EC053A, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};
// {44EC053B-400F-11D0-9DCD-00A0C90391D3}
inline constexpr IID IID_IRegistrar = {
    0x44EC053B, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};

// The members are declared in vtable order. Reordering them, or inserting one before the last,
// would send calls to the wrong slot of the registrar object.
struct IRegistrar : IUnknown {
    // Each key given is substituted for %key% in the scripts this registrar object runs
    // afterwards.
    virtual HRESULT STDMETHODCALLTYPE AddReplacement(LPCOLESTR key, LPCOLESTR item) = 0;
    // Drops every replacement added so far.
    virtual HRESULT STDMETHODCALLTYPE ClearReplacements() = 0;
    // The Sz variants name the resource by string; the UINT variants below take a numeric resource
    // id.
    virtual HRESULT STDMETHODCALLTYPE ResourceRegisterSz(LPCOLESTR fileName, LPCOLESTR id,
                                                         LPCOLESTR type) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResourceUnregisterSz(LPCOLESTR fileName, LPCOLESTR id,
                                                           LPCOLESTR type) = 0;
    // The File and String variants run a script from a file or from the text given, rather than
    // from a resource.
    virtual HRESULT STDMETHODCALLTYPE FileRegister(LPCOLESTR fileName) = 0;
    virtual HRESULT STDMETHODCALLTYPE FileUnregister(LPCOLESTR fileName) = 0;
    virtual HRESULT STDMETHODCALLTYPE StringRegister(LPCOLESTR data) = 0;
    virtual HRESULT STDMETHODCALLTYPE StringUnregister(LPCOLESTR data) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResourceRegister(LPCOLESTR fileName, UINT id,
                                                       LPCOLESTR type) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResourceUnregister(LPCOLESTR fileName, UINT id,
                                                         LPCOLESTR type) = 0;

protected:
    // Protected and non-virtual: objects are released through IUnknown::Release and never deleted
    // through this pointer.
    ~IRegistrar() = default;
};

} // namespace framework
