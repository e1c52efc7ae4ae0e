/*
 * Creates or opens the user's classes key and points this process's HKEY_CLASSES_ROOT at it for
 * the object's lifetime. Status reports any failure.
 */
#include "framework/PerUserRegistry.h"

namespace framework {

ClassesRootOverride::ClassesRootOverride() {
    LONG error = RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &userClasses_, nullptr);
    if (error == ERROR_SUCCESS) {
        error = RegOverridePredefKey(HKEY_CLASSES_ROOT, userClasses_);
    }
    status_ = HRESULT_FROM_WIN32(error);
}

ClassesRootOverride::~ClassesRootOverride() {
    // The override is undone only when construction succeeded. The key is closed whenever it was
    // opened, even if the override failed.
    if (status_ == S_OK) {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    }
    if (userClasses_ != nullptr) {
        RegCloseKey(userClasses_);
    }
}

} // namespace framework
