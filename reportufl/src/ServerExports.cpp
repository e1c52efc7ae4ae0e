// The four entry points through which COM and the registration tools reach the library.
#include "ClassFactory.h"
#include "DediRorora4RO.h"
#include "ModuleState.h"
#include "ServerRegistration.h"

#include <windows.h>

namespace {

// Stored as the default value of both the class key and the ProgID key.
const wchar_t kDescription[] = L"DodaZaruvo Diruved for Crystal Reports";

} // namespace

extern "C" {

HRESULT STDAPICALLTYPE DllRegisterServer() {
    return hesperline::RegisterServerKeys(hesperline::ModuleHandle(), CLSID_Glyphwell4CR,
                                          LIBID_DediRorora4RO, kDescription);
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return hesperline::UnregisterServerKeys(CLSID_Glyphwell4CR);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    // S_OK only when no factory or object lives and no LockServer lock is held.
    return hesperline::ModuleIsIdle() ? S_OK : S_FALSE;
}

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
    // Only the one class is served.
    if (clsid != CLSID_Glyphwell4CR) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    // riid is checked before a factory is allocated.
    if (riid != IID_IUnknown && riid != IID_IClassFactory) {
        return E_NOINTERFACE;
    }
    return hesperline::ClassFactory::Create(riid, out);
}

} // extern "C"
