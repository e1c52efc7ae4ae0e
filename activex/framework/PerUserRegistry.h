// Per-user registration: while an object of this class lives, HKEY_CLASSES_ROOT of this
// process stands for HKEY_CURRENT_USER\Software\Classes.
#pragma once

#include <windows.h>

namespace framework {

class ClassesRootOverride {
public:
    ClassesRootOverride();
    ~ClassesRootOverride();
    ClassesRootOverride(const ClassesRootOverride&) = delete;
    ClassesRootOverride& operator=(const ClassesRootOverride&) = delete;

    // The error of opening the user's classes key or of the override, S_OK when in place.
    HRESULT Status() const { return status_; }

private:
    HKEY userClasses_ = nullptr;
    HRESULT status_;
};

} // namespace framework
