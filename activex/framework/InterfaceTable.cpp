/*
 * Looks up an interface pointer in the object's table of IIDs and pointers; the first entry
 * doubles as the object's IUnknown.
 */
#include "framework/InterfaceTable.h"

namespace framework {

HRESULT QueryInterfaceTable(const InterfaceEntry* entries, std::size_t count, REFIID iid,
                            void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (count == 0) {
        return E_NOINTERFACE;
    }
    IUnknown* found = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) {
        // IUnknown always maps to the first entry, whatever IID that entry lists, which keeps the
        // object's identity stable.
        found = entries[0].pointer;
    }
    // The loop stops at the first match, so a duplicate IID further down is never returned.
    for (std::size_t i = 0; found == nullptr && i < count; ++i) {
        if (IsEqualIID(iid, *entries[i].iid)) {
            found = entries[i].pointer;
        }
    }
    if (found == nullptr) {
        return E_NOINTERFACE;
    }
    found->AddRef();
    *out = found;
    return S_OK;
}

} // namespace framework
