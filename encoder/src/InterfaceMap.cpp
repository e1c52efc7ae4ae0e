/*
 * Answers an interface query from a table of interface ids and byte offsets that ends with a
 * null-id row. The matched offset is added to the object's address, and the interface is AddRef'd
 * before being stored in *out.
 */
#include "tilvane2/ObjectBase.h"

namespace tilvane2 {

HRESULT WalkInterfaceMap(void* object, const InterfaceMapEntry* map, const IID& iid, void** out) {
    if (object == nullptr || map == nullptr) {
        return E_INVALIDARG;
    }
    if (out == nullptr) {
        return E_POINTER;
    }
    const InterfaceMapEntry* found = nullptr;
    // IUnknown always resolves to the first row. A map whose first row is the terminator fails the
    // check below.
    if (IsEqualGUID(iid, IID_IUnknown)) {
        found = map;
    } else {
        for (const InterfaceMapEntry* row = map; row->iid != nullptr; ++row) {
            if (IsEqualGUID(iid, *row->iid)) {
                found = row;
                break;
            }
        }
    }
    if (found == nullptr || found->iid == nullptr) {
        return E_NOINTERFACE;
    }
    auto* itf = reinterpret_cast<IObjectBase*>(static_cast<unsigned char*>(object) + found->offset);
    itf->AddRef();
    *out = itf;
    return S_OK;
}

} // namespace tilvane2
