/*
 * Chooses the symbol size id for a codeword view and fills the unused data capacity with pad
 * codewords.
 */
#include "tilvane2/dmtxencode/SymbolSize.h"

#include "tilvane2/dmtxencode/SymbolAttributes.h"

namespace tilvane2::dmtxencode {

// The checks run in order: too many codewords fail, a size decided earlier wins, -1 searches from
// the squares and any other negative id from the rectangles, and a fixed id grows only when
// allowed.
int PickSymbolSize(const CodewordsView& view, int sizeId, bool mayGrow) {
    const int n = view.count;
    if (n > kMaxDataCodewords) {
        return -1;
    }
    if (view.decidedSizeId >= 0) {
        return view.decidedSizeId;
    }
    if (sizeId < 0) {
        return SmallestSymbolFor(n, sizeId != -1);
    }
    if (mayGrow) {
        return GrowSymbolFrom(n, sizeId);
    }
    return SymbolRecord(sizeId).dataCodewords >= n ? sizeId : -1;
}

// The first pad is 129 and later pads depend on the position p = k + 1; for 3 data codewords and
// none given, the pads are 129, then 129+(149·2 mod 253)+1 = 175, then 129+194+1 = 324, wrapped to
// 70.
void PadCodewords(CodewordsView& view, int sizeId) {
    constexpr int kFirstPad = 129;
    const int capacity = SymbolRecord(sizeId).dataCodewords;
    for (int k = view.count; k < capacity; ++k) {
        if (k == view.count) {
            view.codewords[k] = kFirstPad;
            continue;
        }
        const int p = k + 1;
        const int v = kFirstPad + (149 * p) % 253 + 1;
        view.codewords[k] = static_cast<std::uint8_t>(v <= 254 ? v : v - 254);
    }
    if (view.count < capacity) {
        view.count = capacity;
    }
}

} // namespace tilvane2::dmtxencode
