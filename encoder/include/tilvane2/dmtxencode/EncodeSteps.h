// The steps of one encode, for the entry and the automatic choice to share.
#pragma once

#include "tilvane2/dmtxencode/Encode.h"
#include "tilvane2/dmtxencode/Escapes.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <cstdint>

namespace tilvane2::dmtxencode {

struct PreprocessedInput {
    InputEntry entries[kMaxInputEntries];
    int entryCount = 0;
    std::uint8_t header[kMaxHeaderCodewords];
    int headerCount = 0;
};

// Padded data codewords and the size they fill; room behind them for the error correction.
struct SymbolCodewords {
    std::uint8_t codewords[kCodewordBufferSize];
    int count = 0;
    int sizeId = -1;
};

// Also refuses a null data pointer with a positive length.
HRESULT Preprocess(const unsigned char* data, int length, PreprocessedInput& input);

// Encodation, size choice and padding. Writing more than codewordLimit codewords fails as
// too much data; the automatic choice uses that to stop tries that cannot win.
HRESULT EncodeCodewords(const PreprocessedInput& input, SizeRequest request,
                        EncodationPolicy policy, SymbolCodewords& out,
                        int codewordLimit = kMaxDataCodewords);

// Error correction and placement into a new result object with one reference.
HRESULT BuildResult(SymbolCodewords& symbol, IDmtxEncodeResult** result);

SizeRequest NormaliseRequest(SizeRequest request);

} // namespace tilvane2::dmtxencode
