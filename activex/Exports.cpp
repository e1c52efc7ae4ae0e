// The library's entry point and its five exports.
#include "OrrinetModule.h"

#include <windows.h>

// On process attach the module handle is stored and per-thread attach and detach notifications are
// turned off. Every reason returns TRUE.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        orrinetModule.SetInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Each export forwards unchanged to the one module object and returns its result as is.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return orrinetModule.CanUnloadNow();
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return orrinetModule.GetClassObject(clsid, iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine) {
    return orrinetModule.Install(install, commandLine);
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    return orrinetModule.RegisterServer();
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return orrinetModule.UnregisterServer();
}
