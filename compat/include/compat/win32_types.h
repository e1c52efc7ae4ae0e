// Basic Win32 types: HANDLE, WCHAR (one UTF-16 unit), RECT, DWORD and the like.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "compat/win32_types_posix.h"
#endif
