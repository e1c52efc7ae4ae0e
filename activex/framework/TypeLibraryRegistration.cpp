/*
 * Loads the type library from the module's resources without registering it, then registers or
 * unregisters it machine-wide. In per-user mode it uses RegisterTypeLibForUser and
 * UnRegisterTypeLibForUser, looked up at run time in the loaded oleaut32.dll. It falls back to the
 * machine-wide calls when the lookup fails. Unregistration takes the library's GUID, version,
 * locale and system kind from the loaded library, so the module itself identifies what to remove.
 */
#include "framework/TypeLibraryRegistration.h"

#include <oleauto.h>

namespace framework {

namespace {

using RegisterForUser = HRESULT(WINAPI*)(ITypeLib*, OLECHAR*, OLECHAR*);
using UnregisterForUser = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);

// The per-user calls exist only in newer automation libraries, so they are looked up.
template <class Call> Call AutomationCall(const char* name) {
    // GetModuleHandleW does not load the library: it returns null when oleaut32.dll is not loaded,
    // and the per-user call is then reported as not found.
    HMODULE automation = GetModuleHandleW(L"oleaut32.dll");
    FARPROC found = automation == nullptr ? nullptr : GetProcAddress(automation, name);
    // Through the generic function type, which any function pointer type converts from.
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

HRESULT LoadResourceTypeLibrary(const std::wstring& modulePath, ITypeLib** library) {
    // REGKIND_NONE loads the library without writing registry keys, leaving registration to the
    // call each caller chooses.
    return LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, library);
}

} // namespace

HRESULT RegisterTypeLibraryResource(const std::wstring& modulePath, bool perUser) {
    ITypeLib* library = nullptr;
    HRESULT hr = LoadResourceTypeLibrary(modulePath, &library);
    if (FAILED(hr)) {
        return hr;
    }
    // A mutable copy, because both registration calls take a non-const OLECHAR path.
    std::wstring path = modulePath;
    auto forUser = perUser ? AutomationCall<RegisterForUser>("RegisterTypeLibForUser") : nullptr;
    hr = forUser != nullptr ? forUser(library, path.data(), nullptr)
                            : RegisterTypeLib(library, path.data(), nullptr);
    library->Release();
    return hr;
}

HRESULT UnregisterTypeLibraryResource(const std::wstring& modulePath, bool perUser) {
    ITypeLib* library = nullptr;
    HRESULT hr = LoadResourceTypeLibrary(modulePath, &library);
    if (FAILED(hr)) {
        return hr;
    }
    TLIBATTR* attributes = nullptr;
    hr = library->GetLibAttr(&attributes);
    if (FAILED(hr)) {
        library->Release();
        return hr;
    }
    auto forUser =
        perUser ? AutomationCall<UnregisterForUser>("UnRegisterTypeLibForUser") : nullptr;
    // The attributes are copied before ReleaseTLibAttr frees them and the library is released, so
    // the unregister call uses only the copy.
    const TLIBATTR a = *attributes;
    library->ReleaseTLibAttr(attributes);
    library->Release();
    return forUser != nullptr
               ? forUser(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind)
               : UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
}

} // namespace framework
