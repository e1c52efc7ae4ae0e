/*
 * Registry helpers under HKEY_CLASSES_ROOT. SetKeyDefault and SetKeyValue both go through
 * SetString, which creates any missing key before it writes a REG_SZ value. DeleteKeyTree deletes
 * depth first: it removes every subkey recursively and then the key itself.
 */
#include "RegistryKeys.h"

#include <cwchar>
#include <string>

namespace hesperline {

namespace {

constexpr DWORD kSubkeyNameSize = 256;

bool SetString(const std::wstring& path, const wchar_t* valueName, const wchar_t* data) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    if (data) {
        // REG_SZ sizes are in bytes and include the terminator, so L"Apartment" takes (9 + 1) * 2
        // = 20 bytes.
        const auto bytes = static_cast<DWORD>((std::wcslen(data) + 1) * sizeof(wchar_t));
        // The result of this write is not checked; only opening or creating the key decides the
        // return value.
        RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), bytes);
    }
    RegCloseKey(key);
    return true;
}

} // namespace

bool SetKeyDefault(const wchar_t* keyPath, const wchar_t* subkey, const wchar_t* data) {
    std::wstring path = keyPath;
    if (subkey) {
        path += L'\\';
        path += subkey;
    }
    return SetString(path, nullptr, data);
}

bool SetKeyValue(const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* data) {
    return SetString(keyPath, valueName, data);
}

LONG DeleteKeyTree(HKEY root, const wchar_t* subkeyPath) {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(root, subkeyPath, 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    wchar_t name[kSubkeyNameSize];
    DWORD nameLength = kSubkeyNameSize;
    // Index 0 is always read, because each successful recursive delete moves the next subkey into
    // index 0.
    while (RegEnumKeyExW(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS) {
        result = DeleteKeyTree(key, name);
        if (result != ERROR_SUCCESS) {
            RegCloseKey(key);
            return result;
        }
        // RegEnumKeyExW overwrote nameLength with the name's length, so it is reset to the buffer
        // size before the next call.
        nameLength = kSubkeyNameSize;
    }
    RegCloseKey(key);
    return RegDeleteKeyW(root, subkeyPath);
}

} // namespace hesperline
