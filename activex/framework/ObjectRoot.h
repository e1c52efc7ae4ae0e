// Stands in for ATL's CComObjectRootEx over the single-thread model: the reference count of an
// object created standalone and the controlling unknown of one created inside an aggregate.
#pragma once

#include <unknwn.h>

namespace framework {

class ObjectRoot {
public:
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    // The object lives in one apartment, so the count needs no interlocking.
    ULONG InternalAddRef() { return ++refCount_; }
    ULONG InternalRelease() { return --refCount_; }

    // Null for a standalone object.
    IUnknown* OuterUnknown() const { return outer_; }
    void SetOuterUnknown(IUnknown* outer) { outer_ = outer; }

protected:
    ObjectRoot() = default;
    ~ObjectRoot() = default;

private:
    ULONG refCount_ = 0;
    IUnknown* outer_ = nullptr;
};

} // namespace framework
