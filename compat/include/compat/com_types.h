// COM base types the encoder uses: HRESULT and its codes, GUID, IID.
// On Windows they come from the platform; elsewhere from com_types_posix.h.
#pragma once

#if defined(_WIN32)
#include <unknwn.h>
#include <windows.h>
#else
#include "compat/com_types_posix.h"
#endif
