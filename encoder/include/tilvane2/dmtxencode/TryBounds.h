// Lower bounds for the fixed-scheme tries of the automatic choice: the fewest codewords each
// try can end with, worked out in one pass over the input. A try that succeeds never writes
// fewer, so a try whose bound is above what could still beat the best symbol need not run.
#pragma once

#include "tilvane2/dmtxencode/EncodationPolicy.h"
#include "tilvane2/dmtxencode/InputEntry.h"

namespace tilvane2::dmtxencode {

// Above every codeword count a symbol can hold: the try cannot succeed.
inline constexpr int kTryCannotSucceed = 1 << 20;

struct FixedTryBounds {
    int bySchemeCodewords[6]; // indexed by EncodationScheme, header codewords included
};

FixedTryBounds BoundFixedTries(const InputEntry* entries, int entryCount, int headerCount);

// The scheme a fixed policy always answers; false for any other policy (the look-ahead).
bool SchemeOfFixedPolicy(EncodationPolicy policy, EncodationScheme& scheme);

} // namespace tilvane2::dmtxencode
