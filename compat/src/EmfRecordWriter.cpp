/*
 * Accumulates metafile records as little-endian 32-bit words in bytes_ and counts them in count_.
 * Add does no size check of its own, so the kMaximumBytes limit holds only when a caller has
 * Reserved the record's bytes first.
 */
#include "EmfRecordWriter.h"

#include <algorithm>

namespace compat::detail {

void AppendUint32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

bool EmfRecordWriter::Reserve(std::size_t bytes) {
    // Written as a subtraction so that a huge request cannot overflow the sum; this assumes bytes_
    // never exceeds kMaximumBytes.
    if (bytes > kMaximumBytes - bytes_.size()) {
        return false;
    }
    const std::size_t needed = bytes_.size() + bytes;
    if (needed > bytes_.capacity()) {
        // Grows to at least double the capacity, so many small records cost few reallocations.
        bytes_.reserve(std::max(needed, 2 * bytes_.capacity()));
    }
    return true;
}

void EmfRecordWriter::Add(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
    AppendUint32(bytes_, type);
    AppendUint32(bytes_, static_cast<std::uint32_t>(SizeOf(fields.size())));
    for (std::uint32_t field : fields) {
        AppendUint32(bytes_, field);
    }
    ++count_;
}

} // namespace compat::detail
