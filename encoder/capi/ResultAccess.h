// What the C interface reads from a result handle: its interfaces, its module matrix and its
// kept string.
#pragma once

#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleMatrix.h"

namespace brackwell {

// A queried interface of a result, released when it goes.
template <class Interface> class InterfaceRef {
public:
    InterfaceRef(tilvane2::IDmtxEncodeResult* result, const IID& iid) {
        void* found = nullptr;
        if (SUCCEEDED(result->QueryInterface(iid, &found))) {
            interface_ = static_cast<Interface*>(found);
        }
    }
    ~InterfaceRef() {
        if (interface_) {
            interface_->Release();
        }
    }
    InterfaceRef(const InterfaceRef&) = delete;
    InterfaceRef& operator=(const InterfaceRef&) = delete;

    Interface* get() const { return interface_; }
    Interface* operator->() const { return interface_; }

private:
    Interface* interface_ = nullptr;
};

using PatternRef = InterfaceRef<tilvane2::I2DBitPattern>;
using UserDataRef = InterfaceRef<tilvane2::IUserData>;

using tilvane2::ModuleMatrix;
using tilvane2::ReadModuleMatrix;

// Frees the barcode string a result keeps, if any.
void FreeKeptString(tilvane2::IUserData* userData);

} // namespace brackwell
