// The 30 ECC 200 symbol sizes (ISO/IEC 16022 Table 7) and the searches over them.
#pragma once

namespace tilvane2::dmtxencode {

inline constexpr int kSymbolSizeCount = 30;
inline constexpr int kFirstRectangleId = 24;
inline constexpr int kMaxDataCodewords = 1558;
inline constexpr int kMaxEcCodewords = 620;
inline constexpr int kCodewordBufferSize = kMaxDataCodewords + kMaxEcCodewords;

struct SymbolAttributes {
    int sizeId;
    int symbolRows;
    int symbolCols;
    int regionRows;
    int regionCols;
    int regionCount;
    int mappingRows;
    int mappingCols;
    int dataCodewords;
    int ecCodewords;
    int dataPerBlock;
    int ecPerBlock;
    int blockCount;
    int numericCapacity;
    int alphanumericCapacity;
    int byteCapacity;
    double ecOverheadPercent;
    int maxCorrectableErrors;
    int maxCorrectableErasures;
};

extern const SymbolAttributes SymbolAttributeTable[kSymbolSizeCount];

constexpr bool IsRectangleId(int sizeId) {
    return sizeId >= kFirstRectangleId;
}

// The record of sizeId; an id outside 0-29 gives 10x10.
SymbolAttributes LookupSymbol(int sizeId);
const SymbolAttributes& SymbolRecord(int sizeId);

// The first size id, from 24 or from 0, whose capacity holds codewordCount, or -1.
int SmallestSymbolFor(int codewordCount, bool rectanglesFirst);
// The first size id from startId up that holds codewordCount (then every size from 0 when
// startId is a rectangle), or -1.
int GrowSymbolFrom(int codewordCount, int startId);

} // namespace tilvane2::dmtxencode
