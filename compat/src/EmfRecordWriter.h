// Appends enhanced-metafile records, little-endian, and counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace compat::detail {

class EmfRecordWriter {
public:
    // The records of one metafile stay well below 4 GiB, so that its sizes fit their fields.
    static constexpr std::size_t kMaximumBytes = 0xF0000000u;

    // Room for further bytes, so that the appends that follow do not allocate: a caller that
    // reserves first either fails before writing or writes its records whole. False when the
    // records would grow beyond kMaximumBytes; throws std::bad_alloc when memory runs out.
    bool Reserve(std::size_t bytes);
    // A record whose body is 32-bit fields; a record of n fields is 8 + 4n bytes long.
    void Add(std::uint32_t type, std::initializer_list<std::uint32_t> fields);

    static std::size_t SizeOf(std::size_t fields) { return 8 + 4 * fields; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::uint32_t count() const { return count_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t count_ = 0;
};

// Little-endian 32-bit value at the end of bytes.
void AppendUint32(std::vector<std::uint8_t>& bytes, std::uint32_t value);

} // namespace compat::detail
