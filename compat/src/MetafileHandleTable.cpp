/*
 * Keeps one metafile's object indices in a vector of slots, slot i holding index i + 1 and null
 * marking a free one. Find and Release search the vector linearly, and Assign fills the lowest
 * free slot before appending, up to kMaximumSlots.
 */
#include "MetafileHandleTable.h"

#include <algorithm>

namespace compat::detail {

std::optional<std::uint32_t> MetafileHandleTable::Find(const void* object) const {
    const auto found = std::find(slots_.begin(), slots_.end(), object);
    // A null object would match a free slot, so it is refused.
    if (object == nullptr || found == slots_.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(found - slots_.begin()) + 1;
}

std::optional<std::uint32_t> MetafileHandleTable::Assign(const void* object) {
    const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    if (free != slots_.end()) {
        *free = object;
        return static_cast<std::uint32_t>(free - slots_.begin()) + 1;
    }
    if (slots_.size() >= kMaximumSlots) {
        return std::nullopt;
    }
    slots_.push_back(object);
    return static_cast<std::uint32_t>(slots_.size());
}

std::optional<std::uint32_t> MetafileHandleTable::Release(const void* object) {
    const std::optional<std::uint32_t> index = Find(object);
    if (index) {
        slots_[*index - 1] = nullptr;
    }
    return index;
}

} // namespace compat::detail
