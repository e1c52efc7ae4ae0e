// Helpers the scheme steps share for their end-of-data rules.
#pragma once

#include "tilvane2/dmtxencode/EncodationBuilder.h"

namespace tilvane2::dmtxencode {

// Whether the size request's symbol for n codewords holds exactly n; if so, its size id.
inline bool ExactlyFullAt(const EncodationBuilder& b, int n, int& sizeId) {
    SymbolAttributes s;
    if (!b.SymbolForCount(n, s) || s.dataCodewords != n) {
        return false;
    }
    sizeId = s.sizeId;
    return true;
}

// Tests and, when full, fixes the size.
inline bool FixSizeIfExactlyFull(EncodationBuilder& b, int n) {
    int sizeId;
    if (!ExactlyFullAt(b, n, sizeId)) {
        return false;
    }
    b.decidedSizeId = sizeId;
    return true;
}

inline constexpr std::uint8_t kUnlatchToAscii = 254;

// The ASCII codewords of all entries from the cursor to the end: 1 or 2 with the codewords,
// -1 when they take more than two, 0 when no entry is left. The cursor does not move.
int AsciiTailCodewords(const InputCursor& cursor, std::uint8_t& first, std::uint8_t& second);

} // namespace tilvane2::dmtxencode
