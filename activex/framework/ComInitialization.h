// COM for the length of a registration call: the registration exports may be called on a
// thread that has not entered an apartment (regsvr32, an installer).
#pragma once

#include <objbase.h>

namespace framework {

class ComInitialization {
public:
    ComInitialization() : hr_(CoInitialize(nullptr)) {}
    ~ComInitialization() {
        // S_FALSE (already initialised) is counted too; a thread of the other model is not.
        if (SUCCEEDED(hr_)) {
            CoUninitialize();
        }
    }
    ComInitialization(const ComInitialization&) = delete;
    ComInitialization& operator=(const ComInitialization&) = delete;

private:
    HRESULT hr_;
};

} // namespace framework
