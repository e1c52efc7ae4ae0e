/*
 * Writes and removes the registry entries COM uses to find the class: CLSID\{clsid} with its
 * description, the InprocServer32 path with an Apartment threading model, a TypeLib link, and a
 * ProgID key pointing back at the CLSID. The type library itself is registered through
 * TypeLibraryRegistration. GUID strings come from StringFromCLSID, and GuidString frees them with
 * CoTaskMemFree on every return.
 */
#include "ServerRegistration.h"

#include "RegistryKeys.h"
#include "TypeLibraryRegistration.h"

#include <objbase.h>

#include <string>

namespace hesperline {

namespace {

constexpr DWORD kModulePathSize = 512;
const wchar_t kProgId[] = L"cruflVeltrin.DareZovuze5";

// A GUID's registry form, owned by the COM allocator.
struct GuidString {
    LPOLESTR text = nullptr;
    ~GuidString() { CoTaskMemFree(text); }
};

std::wstring ClassKey(const wchar_t* clsid) {
    return std::wstring(L"CLSID\\") + clsid;
}

} // namespace

HRESULT RegisterServerKeys(HINSTANCE module, REFCLSID clsid, REFGUID libid,
                           const wchar_t* description) {
    wchar_t path[kModulePathSize];
    const DWORD pathLength = GetModuleFileNameW(module, path, kModulePathSize);
    // A length equal to the buffer size means the path was cut short.
    if (pathLength == 0 || pathLength == kModulePathSize) {
        return E_FAIL;
    }
    GuidString clsidText;
    GuidString libidText;
    HRESULT converted = StringFromCLSID(clsid, &clsidText.text);
    // The libid is converted only after the clsid succeeds, and either failure returns before any
    // key is written.
    if (SUCCEEDED(converted)) {
        converted = StringFromCLSID(libid, &libidText.text);
    }
    if (FAILED(converted)) {
        return converted;
    }
    const std::wstring classKey = ClassKey(clsidText.text);
    // Only the class key's creation can fail registration; the results of the later writes and of
    // the type-library registration are ignored.
    if (!SetKeyDefault(classKey.c_str(), nullptr, description)) {
        return E_FAIL;
    }
    SetKeyDefault(classKey.c_str(), L"InprocServer32", path);
    SetKeyDefault(classKey.c_str(), L"TypeLib", libidText.text);
    RegisterTypeLibrary();
    SetKeyDefault(kProgId, nullptr, description);
    SetKeyDefault(kProgId, L"CLSID", clsidText.text);
    SetKeyValue((classKey + L"\\InprocServer32").c_str(), L"ThreadingModel", L"Apartment");
    return S_OK;
}

HRESULT UnregisterServerKeys(REFCLSID clsid) {
    GuidString clsidText;
    const HRESULT converted = StringFromCLSID(clsid, &clsidText.text);
    if (FAILED(converted)) {
        return converted;
    }
    const LONG deleted = DeleteKeyTree(HKEY_CLASSES_ROOT, ClassKey(clsidText.text).c_str());
    // A missing class key is accepted, so unregistering twice still succeeds.
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) {
        return deleted;
    }
    UnregisterTypeLibrary();
    DeleteKeyTree(HKEY_CLASSES_ROOT, kProgId);
    return S_OK;
}

} // namespace hesperline
