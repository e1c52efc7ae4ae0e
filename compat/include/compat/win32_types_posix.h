// Stand-ins for the basic Win32 types off Windows, with the platform's names.
#pragma once

#include "compat/com_types_posix.h"

#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef char16_t WCHAR; // one UTF-16 unit, as on Windows
typedef const WCHAR* LPCWSTR;
typedef const char* LPCSTR;
typedef void* HANDLE;

#define TRUE 1
#define FALSE 0

struct HWND__;
typedef HWND__* HWND;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
