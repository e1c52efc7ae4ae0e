// Tilde escapes: the caller's bytes become input entries and header codewords.
#pragma once

#include "tilvane2/dmtxencode/InputEntry.h"

#include "compat/com_types.h"

#include <cstdint>

namespace tilvane2::dmtxencode {

inline constexpr int kMaxInputEntries = 3116;
inline constexpr int kMaxHeaderCodewords = 4;

struct StructuredAppendInfo {
    std::uint8_t sequence; // 1..16
    std::uint16_t fileId;  // 0..64515
    std::uint8_t total;    // 2..16
    std::uint8_t present;  // 1 after a successful parse
};

// entries has room for kMaxInputEntries, header for kMaxHeaderCodewords.
// Returns 0, or an encoder error code (too many entries, a malformed structured append).
HRESULT PreprocessEscapes(const std::uint8_t* data, int length, InputEntry* entries,
                          int* entryCount, std::uint8_t* header, int* headerCount);

// Reads "[sequence][file id][total]" from the '[' at *position; 0 or an error number 9..13.
int ParseStructuredAppend(const std::uint8_t* data, int length, int* position,
                          StructuredAppendInfo* out);

} // namespace tilvane2::dmtxencode
