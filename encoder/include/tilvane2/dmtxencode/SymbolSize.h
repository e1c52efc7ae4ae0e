// Choosing the symbol size for finished data codewords, and padding them to its capacity.
#pragma once

#include <cstdint>

namespace tilvane2::dmtxencode {

struct CodewordsView {
    std::uint8_t* codewords;
    int& count;
    int decidedSizeId; // a size a scheme fixed because its codewords fill it exactly, or -1
};

// The size id for view.count codewords under the request, or -1.
int PickSymbolSize(const CodewordsView& view, int sizeId, bool mayGrow);

// Fills the codewords up to the data capacity of sizeId with the 253-state pad sequence.
void PadCodewords(CodewordsView& view, int sizeId);

} // namespace tilvane2::dmtxencode
