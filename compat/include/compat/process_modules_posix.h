// Off Windows: the program and the shared libraries loaded into it stand for the modules.
#pragma once

#include "compat/win32_types_posix.h"

struct HINSTANCE__;
typedef HINSTANCE__* HMODULE;
typedef WCHAR* LPWSTR;

// The pseudo handle of this process; the module calls take only it.
HANDLE GetCurrentProcess();
// Fills modules with up to bytes / sizeof(HMODULE) handles (the program first) and sets needed
// to the bytes all of them take. FALSE for another process.
BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* needed);
// The module's file path in UTF-16, cut to size - 1 characters and a NUL; the characters
// written, 0 when the module is not loaded.
DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR path, DWORD size);
// The same for the program itself when module is null.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size);
