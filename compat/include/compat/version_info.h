// File version resources: GetFileVersionInfoSizeW, GetFileVersionInfoW, VerQueryValueW.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <winver.h>
#else
#include "compat/version_info_posix.h"
#endif
