// The modules loaded into the process and their files: GetCurrentProcess, EnumProcessModules,
// GetModuleFileNameExW, GetModuleFileNameW.
#pragma once

#if defined(_WIN32)
#include <psapi.h>
#include <windows.h>
#else
#include "compat/process_modules_posix.h"
#endif
