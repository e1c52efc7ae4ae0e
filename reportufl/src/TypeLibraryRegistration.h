// The library's type library entered into and removed from the system's registry.
#pragma once

#include <windows.h>

namespace hesperline {

HRESULT RegisterTypeLibrary();
HRESULT UnregisterTypeLibrary();

} // namespace hesperline
