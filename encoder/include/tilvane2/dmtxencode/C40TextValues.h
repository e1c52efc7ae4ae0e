// The values of one input entry in the C40 and Text sets, and in X12.
#pragma once

#include "tilvane2/dmtxencode/InputEntry.h"

#include <cstdint>

namespace tilvane2::dmtxencode {

struct ValueRecord {
    int count = 0;
    std::uint8_t values[4] = {};
};

// Not for raw codeword entries, which these sets cannot hold.
void C40Values(InputEntry e, ValueRecord& out);
void TextValues(InputEntry e, ValueRecord& out);

// The one X12 value of an X12 entry (CR, '*', '>', space, digits, capitals).
int X12Value(InputEntry e);

} // namespace tilvane2::dmtxencode
