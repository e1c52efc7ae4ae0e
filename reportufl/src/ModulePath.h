// The library's own file path, from which it loads its type library and registers itself.
#pragma once

#include <windows.h>

#include <oleauto.h>

namespace hesperline {

// False when the path cannot be read or does not fit the buffer of `size` characters.
bool OwnModulePath(wchar_t* buffer, DWORD size);

// The type library the library carries as its resource TYPELIB 1.
HRESULT LoadOwnTypeLibrary(ITypeLib** library);

} // namespace hesperline
