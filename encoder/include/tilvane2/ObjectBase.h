// The reference-counted object model of the tilvane2 library: a COM-like base interface,
// the root that owns the virtual destructor, and the interface map that QueryInterface walks.
#pragma once

#include "compat/com_types.h"

#include <cstddef>

namespace tilvane2 {

struct IObjectBase {
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IObjectBase() = default;
};

// Last base of every object: `Release` deletes through this destructor.
struct ComObjectRoot {
    virtual ~ComObjectRoot() = default;
};

// One row of an object's interface map: an identifier and where that interface sits in the
// object. A map ends with a row whose iid is null.
struct InterfaceMapEntry {
    const IID* iid;
    std::ptrdiff_t offset;
};

// Where Base sits inside Derived, for interface-map rows.
template <class Base, class Derived> std::ptrdiff_t OffsetOfBase() {
    alignas(Derived) static unsigned char probe[sizeof(Derived)];
    auto* derived = reinterpret_cast<Derived*>(probe);
    return reinterpret_cast<unsigned char*>(static_cast<Base*>(derived)) - probe;
}

// QueryInterface over an interface map: IUnknown answers with the first row's interface.
HRESULT WalkInterfaceMap(void* object, const InterfaceMapEntry* map, const IID& iid, void** out);

} // namespace tilvane2
