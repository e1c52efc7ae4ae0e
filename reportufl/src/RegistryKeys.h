// Keys and string values under HKEY_CLASSES_ROOT, and whole key trees removed.
#pragma once

#include <windows.h>

namespace hesperline {

// Opens or creates HKCR\keyPath (or keyPath\subkey) and, when data is given, stores it as the
// key's default string value. False when the key cannot be opened or created.
bool SetKeyDefault(const wchar_t* keyPath, const wchar_t* subkey, const wchar_t* data);
// The same with a named value.
bool SetKeyValue(const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* data);

// Deletes root\subkeyPath with everything under it: a Windows error code, ERROR_FILE_NOT_FOUND
// when the key does not exist.
LONG DeleteKeyTree(HKEY root, const wchar_t* subkeyPath);

} // namespace hesperline
