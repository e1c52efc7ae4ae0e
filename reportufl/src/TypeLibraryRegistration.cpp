/*
 * Registers the type library embedded in the DLL under the DLL's own path. It unregisters the
 * library by reading the GUID, version, locale and system kind from the loaded library's
 * attributes, because UnRegisterTypeLib takes those values rather than a path.
 */
#include "TypeLibraryRegistration.h"

#include "ModulePath.h"

namespace hesperline {

namespace {

constexpr DWORD kPathSize = 260;

HRESULT Unregister(ITypeLib* library) {
    TLIBATTR* attributes = nullptr;
    const HRESULT read = library->GetLibAttr(&attributes);
    if (FAILED(read)) {
        return read;
    }
    const HRESULT result =
        UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                          attributes->lcid, attributes->syskind);
    // The attributes go back to the library that allocated them, after their fields have been
    // used.
    library->ReleaseTLibAttr(attributes);
    return result;
}

} // namespace

HRESULT RegisterTypeLibrary() {
    wchar_t path[kPathSize];
    if (!OwnModulePath(path, kPathSize)) {
        return E_FAIL;
    }
    ITypeLib* library = nullptr;
    const HRESULT loaded = LoadTypeLib(path, &library);
    if (FAILED(loaded)) {
        return loaded;
    }
    // The module path is recorded as the library's location, with no help directory.
    const HRESULT result = RegisterTypeLib(library, path, nullptr);
    library->Release();
    return result;
}

HRESULT UnregisterTypeLibrary() {
    ITypeLib* library = nullptr;
    const HRESULT loaded = LoadOwnTypeLibrary(&library);
    if (FAILED(loaded)) {
        return loaded;
    }
    const HRESULT result = Unregister(library);
    library->Release();
    return result;
}

} // namespace hesperline
