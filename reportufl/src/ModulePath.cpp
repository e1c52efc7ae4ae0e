/*
 * Reads the DLL's own path through the module handle recorded at process attach, and loads the
 * type library carried in that file.
 */
#include "ModulePath.h"

#include "ModuleState.h"

namespace hesperline {

namespace {

constexpr DWORD kTypeLibraryPathSize = 260;

} // namespace

bool OwnModulePath(wchar_t* buffer, DWORD size) {
    const DWORD length = GetModuleFileNameW(ModuleHandle(), buffer, size);
    // A return equal to size means the path was truncated, so it fails just like 0.
    return length != 0 && length != size;
}

HRESULT LoadOwnTypeLibrary(ITypeLib** library) {
    wchar_t path[kTypeLibraryPathSize];
    if (!OwnModulePath(path, kTypeLibraryPathSize)) {
        return E_FAIL;
    }
    return LoadTypeLib(path, library);
}

} // namespace hesperline
