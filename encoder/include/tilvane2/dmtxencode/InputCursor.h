// A position in the preprocessed input entries of one encode.
#pragma once

#include "tilvane2/dmtxencode/InputEntry.h"

namespace tilvane2::dmtxencode {

struct InputCursor {
    const InputEntry* entries = nullptr;
    int length = 0;
    int position = 0;

    bool AtEnd(int offset = 0) const { return position + offset >= length; }
    // Unchecked: callers test AtEnd(offset) first.
    InputEntry Peek(int offset = 0) const { return entries[position + offset]; }
    void Advance() { ++position; }
    void Rewind(int n) { position -= n; }
};

} // namespace tilvane2::dmtxencode
