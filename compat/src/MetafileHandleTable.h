// The object table of one metafile: which objects have an index in it. GDI gives an object the
// lowest free index (from 1) when the metafile first uses it, and frees the index when the
// object is deleted.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace compat::detail {

class MetafileHandleTable {
public:
    std::optional<std::uint32_t> Find(const void* object) const;
    // The lowest free index, now held by object; none when the table is full.
    std::optional<std::uint32_t> Assign(const void* object);
    // The index object held, now free; none when it held none.
    std::optional<std::uint32_t> Release(const void* object);
    // Highest index ever held, plus one for the reserved index 0: the header's handle count.
    std::uint16_t HandleCount() const { return static_cast<std::uint16_t>(slots_.size() + 1); }

private:
    static constexpr std::size_t kMaximumSlots = 0xFFFE; // the count must fit 16 bits

    std::vector<const void*> slots_; // slots_[i] holds index i + 1; null when free
};

} // namespace compat::detail
