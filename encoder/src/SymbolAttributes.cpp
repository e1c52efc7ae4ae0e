/*
 * Holds a fixed table of Data Matrix symbol sizes and the searches over it. The table lists
 * squares as ids 0 to 23 and rectangles as ids 24 to 29. Each row gives the module size, the
 * region layout, the data and error correction codewords in total and per block, and the capacity
 * figures. SymbolRecord maps an id to its row, and LookupSymbol returns a copy of that row. The
 * size searches walk the ids upward from a start and take the first row whose data codewords hold
 * the count. A search that starts among the rectangles falls back to the squares from id 0.
 */
#include "tilvane2/dmtxencode/SymbolAttributes.h"

namespace tilvane2::dmtxencode {

// clang-format off
const SymbolAttributes SymbolAttributeTable[kSymbolSizeCount] = {
//   id  rows cols rgnR rgnC rgns mapR mapC data   ec dBlk eBlk blks   num  alnum  byte    ec%  err erasures
    { 0,  10,  10,   8,   8,   1,   8,   8,    3,   5,   3,   5,   1,    6,     3,    1, 62.5,   2,   0},
    { 1,  12,  12,  10,  10,   1,  10,  10,    5,   7,   5,   7,   1,   10,     6,    3, 58.3,   3,   0},
    { 2,  14,  14,  12,  12,   1,  12,  12,    8,  10,   8,  10,   1,   16,    10,    6, 55.6,   5,   7},
    { 3,  16,  16,  14,  14,   1,  14,  14,   12,  12,  12,  12,   1,   24,    16,   10, 50.0,   6,   9},
    { 4,  18,  18,  16,  16,   1,  16,  16,   18,  14,  18,  14,   1,   36,    25,   16, 43.8,   7,  11},
    { 5,  20,  20,  18,  18,   1,  18,  18,   22,  18,  22,  18,   1,   44,    31,   20, 45.0,   9,  15},
    { 6,  22,  22,  20,  20,   1,  20,  20,   30,  20,  30,  20,   1,   60,    43,   28, 40.0,  10,  17},
    { 7,  24,  24,  22,  22,   1,  22,  22,   36,  24,  36,  24,   1,   72,    52,   34, 40.0,  12,  21},
    { 8,  26,  26,  24,  24,   1,  24,  24,   44,  28,  44,  28,   1,   88,    64,   42, 38.9,  14,  25},
    { 9,  32,  32,  14,  14,   4,  28,  28,   62,  36,  62,  36,   1,  124,    91,   60, 36.7,  18,  33},
    {10,  36,  36,  16,  16,   4,  32,  32,   86,  42,  86,  42,   1,  172,   127,   84, 32.8,  21,  39},
    {11,  40,  40,  18,  18,   4,  36,  36,  114,  48, 114,  48,   1,  228,   169,  112, 29.6,  24,  45},
    {12,  44,  44,  20,  20,   4,  40,  40,  144,  56, 144,  56,   1,  288,   214,  142, 28.0,  28,  53},
    {13,  48,  48,  22,  22,   4,  44,  44,  174,  68, 174,  68,   1,  348,   259,  172, 28.1,  34,  65},
    {14,  52,  52,  24,  24,   4,  48,  48,  204,  84, 102,  42,   2,  408,   304,  202, 29.2,  42,  78},
    {15,  64,  64,  14,  14,  16,  56,  56,  280, 112, 140,  56,   2,  560,   418,  277, 28.6,  56, 106},
    {16,  72,  72,  16,  16,  16,  64,  64,  368, 144,  92,  36,   4,  736,   550,  365, 28.1,  72, 132},
    {17,  80,  80,  18,  18,  16,  72,  72,  456, 192, 114,  48,   4,  912,   682,  453, 29.6,  96, 180},
    {18,  88,  88,  20,  20,  16,  80,  80,  576, 224, 144,  56,   4, 1152,   862,  573, 28.0, 112, 212},
    {19,  96,  96,  22,  22,  16,  88,  88,  696, 272, 174,  68,   4, 1392,  1042,  693, 28.1, 136, 260},
    {20, 104, 104,  24,  24,  16,  96,  96,  816, 336, 136,  56,   6, 1632,  1222,  813, 29.2, 168, 318},
    {21, 120, 120,  18,  18,  36, 108, 108, 1050, 408, 175,  68,   6, 2100,  1573, 1047, 28.0, 204, 390},
    {22, 132, 132,  20,  20,  36, 120, 120, 1304, 496, 163,  62,   8, 2608,  1954, 1301, 27.6, 248, 472},
    {23, 144, 144,  22,  22,  36, 132, 132, 1558, 620, 156,  62,  10, 3116,  2335, 1556, 28.5, 310, 590},
    {24,   8,  18,   6,  16,   1,   6,  16,    5,   7,   5,   7,   1,   10,     6,    3, 58.3,   3,   0},
    {25,   8,  32,   6,  14,   2,   6,  28,   10,  11,  10,  11,   1,   20,    13,    8, 52.4,   5,   0},
    {26,  12,  26,  10,  24,   1,  10,  24,   16,  14,  16,  14,   1,   32,    22,   14, 46.7,   7,  11},
    {27,  12,  36,  10,  16,   2,  10,  32,   22,  18,  22,  18,   1,   44,    31,   20, 45.0,   9,  15},
    {28,  16,  36,  14,  16,   2,  14,  32,   32,  24,  32,  24,   1,   64,    46,   30, 42.9,  12,  21},
    {29,  16,  48,  14,  22,   2,  14,  44,   49,  28,  49,  28,   1,   98,    72,   47, 36.4,  14,  25},
};
// clang-format on

const SymbolAttributes& SymbolRecord(int sizeId) {
    // An out-of-range id yields row 0, the 10x10 square, instead of failing, so a caller cannot
    // tell a bad id from id 0.
    if (sizeId < 0 || sizeId >= kSymbolSizeCount) {
        return SymbolAttributeTable[0];
    }
    return SymbolAttributeTable[sizeId];
}

// Returns the row by value, so later use does not depend on a reference into the table.
SymbolAttributes LookupSymbol(int sizeId) {
    return SymbolRecord(sizeId);
}

namespace {

// Data capacity rises with the id within the squares (3 to 1558) and within the rectangles (5 to
// 49), so the first row that fits is the smallest from startId on; for 20 codewords a scan from 0
// stops at id 5 (22 data codewords), and -1 means nothing from startId to the end holds the count.
int FirstFittingFrom(int codewordCount, int startId) {
    for (int id = startId; id < kSymbolSizeCount; ++id) {
        if (SymbolAttributeTable[id].dataCodewords >= codewordCount) {
            return id;
        }
    }
    return -1;
}

} // namespace

// A search from 0 reaches the squares first, while rectanglesFirst starts at kFirstRectangleId and
// relies on GrowSymbolFrom's fallback.
int SmallestSymbolFor(int codewordCount, bool rectanglesFirst) {
    return GrowSymbolFrom(codewordCount, rectanglesFirst ? kFirstRectangleId : 0);
}

// Only a rectangle start gets a second scan from id 0: for 60 codewords no rectangle fits (the
// largest holds 49), so the retry returns square id 9 (62); a square start that does not fit
// returns -1.
int GrowSymbolFrom(int codewordCount, int startId) {
    int id = FirstFittingFrom(codewordCount, startId);
    if (id < 0 && IsRectangleId(startId)) {
        id = FirstFittingFrom(codewordCount, 0);
    }
    return id;
}

} // namespace tilvane2::dmtxencode
