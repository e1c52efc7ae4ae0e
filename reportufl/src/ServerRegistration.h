// Self-registration of the user-function class: its class key, ProgID and type library.
#pragma once

#include <windows.h>

namespace hesperline {

HRESULT RegisterServerKeys(HINSTANCE module, REFCLSID clsid, REFGUID libid,
                           const wchar_t* description);
HRESULT UnregisterServerKeys(REFCLSID clsid);

} // namespace hesperline
