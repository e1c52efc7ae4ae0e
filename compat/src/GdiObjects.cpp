#include "GdiObjects.h"

#include <new>

namespace compat::detail {

// Never destroyed, so that objects released from other objects' destructors at exit (a
// metafile the clipboard still holds) still find it.
GdiObjectTable& GdiObjectTable::Instance() {
    static GdiObjectTable* table = new GdiObjectTable;
    return *table;
}

// Handles are 4n + 2: never null, and never equal to a global memory handle (odd, or an
// aligned address), so that one kind of handle is not taken for the other.
const void* GdiObjectTable::Add(std::unique_ptr<GdiObject> object) {
    const void* handle = reinterpret_cast<const void*>(4 * (issued_ + 1) + 2);
    try {
        objects_.emplace(handle, std::move(object));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    ++issued_;
    return handle;
}

} // namespace compat::detail
