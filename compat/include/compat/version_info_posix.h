// Off Windows: the version calls over the version resource that a Linux file carries in its ELF
// section ".version_resource" (the resource as the Windows resource compiler lays it out).
#pragma once

#include "compat/win32_types_posix.h"

#define VS_FFI_SIGNATURE 0xFEEF04BDu

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// The resource's size in bytes, 0 when the file has none (or cannot be read). handle is set
// to 0 when given.
DWORD GetFileVersionInfoSizeW(LPCWSTR path, DWORD* handle);
// Copies the resource, at most size bytes; FALSE when the file has none.
BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, void* data);
// "\" gives the VS_FIXEDFILEINFO; "\VarFileInfo\Translation" the translation table (length in
// bytes); "\StringFileInfo\<language><code page>\<key>" a string (length in characters, the
// NUL included). Keys match without regard to ASCII case. The pointer points into block.
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** value, UINT* length);
