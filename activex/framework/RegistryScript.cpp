/*
 * Creates the platform registrar while COM is initialized for the call and adds each replacement.
 * It then runs the REGISTRY resource with the given id from the module at modulePath, either
 * registering or unregistering.
 */
#include "framework/RegistryScript.h"

#include "framework/ComInitialization.h"
#include "framework/Registrar.h"

namespace framework {

HRESULT RunRegistryScript(const std::wstring& modulePath, UINT resourceId, bool reg,
                          const std::vector<Replacement>& replacements) {
    // Lives until return, so COM stays initialized while the registrar is created and used.
    ComInitialization com;
    IRegistrar* registrar = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_Registrar, nullptr, CLSCTX_INPROC_SERVER, IID_IRegistrar,
                                  reinterpret_cast<void**>(&registrar));
    if (FAILED(hr)) {
        return hr;
    }
    for (const Replacement& r : replacements) {
        hr = registrar->AddReplacement(r.key.c_str(), r.value.c_str());
        // A failed replacement releases the registrar and stops before the script runs, so no keys
        // are touched.
        if (FAILED(hr)) {
            registrar->Release();
            return hr;
        }
    }
    hr = reg ? registrar->ResourceRegister(modulePath.c_str(), resourceId, L"REGISTRY")
             : registrar->ResourceUnregister(modulePath.c_str(), resourceId, L"REGISTRY");
    registrar->Release();
    return hr;
}

} // namespace framework
