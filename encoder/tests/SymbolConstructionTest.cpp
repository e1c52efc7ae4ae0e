/*
 * Checks the symbol-size layer: that each attribute record agrees with its own geometry, the size
 * searches and the explicit size pick, padding up to capacity, and module placement. The picking
 * and padding calls take a CodewordsView made of a buffer, a count held by reference and a size
 * id, so PadCodewords lengthens the caller's count in place. The placement tests read the mapping
 * matrix that PlaceModules fills. In it, 0 and 1 are fixed modules and any other value is
 * 8·codeword + bit.
 */
#include "tilvane2/dmtxencode/Placement.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"
#include "tilvane2/dmtxencode/SymbolSize.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tilvane2::dmtxencode;
using Codewords = std::vector<std::uint8_t>;

TEST(SymbolTable, RecordsAgreeWithTheirGeometry) {
    for (int id = 0; id < kSymbolSizeCount; ++id) {
        const SymbolAttributes& s = SymbolAttributeTable[id];
        EXPECT_EQ(s.sizeId, id);
        // Each region is framed by two extra modules per axis, so symbolCols 10 with regionCols 8
        // gives one region across and 8 mapping columns.
        const int across = s.symbolCols / (s.regionCols + 2);
        const int down = s.symbolRows / (s.regionRows + 2);
        EXPECT_EQ(across * (s.regionCols + 2), s.symbolCols) << id;
        EXPECT_EQ(down * (s.regionRows + 2), s.symbolRows) << id;
        EXPECT_EQ(across * down, s.regionCount) << id;
        EXPECT_EQ(s.mappingRows, s.symbolRows - 2 * down) << id;
        EXPECT_EQ(s.mappingCols, s.symbolCols - 2 * across) << id;
        // The +2 makes the block count come out for uneven splits: size 23 has (1558 + 2) / 156 =
        // 10 blocks.
        EXPECT_EQ((s.dataCodewords + 2) / s.dataPerBlock, s.blockCount) << id;
        EXPECT_EQ(s.blockCount * s.ecPerBlock, s.ecCodewords) << id;
        const int bits = 8 * (s.dataCodewords + s.ecCodewords);
        const int cells = s.mappingRows * s.mappingCols;
        // Either the codeword bits fill the mapping matrix exactly, or four modules are left over.
        EXPECT_TRUE(cells == bits || cells == bits + 4) << id;
        EXPECT_EQ(IsRectangleId(id), s.symbolRows != s.symbolCols) << id;
    }
    EXPECT_EQ(LookupSymbol(30).sizeId, 0);
    // Ids out of range, such as 30 or −1, fall back to record 0.
    EXPECT_EQ(LookupSymbol(-1).sizeId, 0);
    EXPECT_EQ(SymbolAttributeTable[23].dataCodewords, kMaxDataCodewords);
    EXPECT_EQ(SymbolAttributeTable[23].ecCodewords, kMaxEcCodewords);
}

struct SearchCase {
    int codewords;
    int start; // -1 and -2: SmallestSymbolFor squares first / rectangles first
    int expected;
};

std::ostream& operator<<(std::ostream& os, const SearchCase& c) {
    return os << c.codewords << " codewords from " << c.start;
}

class SizeSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SizeSearch, FindsTheFirstFittingSize) {
    const SearchCase& c = GetParam();
    // A negative start selects the smallest-size search, with −2 meaning rectangles first; a start
    // of zero or more grows from that id.
    const int found = c.start < 0 ? SmallestSymbolFor(c.codewords, c.start == -2)
                                  : GrowSymbolFrom(c.codewords, c.start);
    EXPECT_EQ(found, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SizeSearch,
    ::testing::Values(SearchCase{5, -2, 24}, SearchCase{6, -2, 25}, SearchCase{50, -2, 9},
                      SearchCase{49, -2, 29}, SearchCase{50, -1, 9}, SearchCase{0, -1, 0},
                      SearchCase{1558, -1, 23}, SearchCase{1559, -1, -1}, SearchCase{1559, -2, -1},
                      SearchCase{23, 26, 28}, SearchCase{50, 26, 9}, SearchCase{4, 0, 1},
                      SearchCase{1, 29, 29}, SearchCase{1300, 23, 23}, SearchCase{1559, 0, -1}));

TEST(PickSymbolSize, FollowsTheRequest) {
    Codewords buffer(kCodewordBufferSize);
    int count = 8;
    // Size 2 holds 8 codewords but not 9. With growth allowed, 9 moves to 3, or to 25 for the −2
    // request.
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, -1}, 2, false), 2);
    count = 9;
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, -1}, 2, false), -1);
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, -1}, 2, true), 3);
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, -1}, -2, true), 25);
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, -1}, -1, true), 3);
    // A size id already in the view wins over the −1 request.
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, 26}, -1, true), 26);
    count = 1559;
    // 1559 codewords exceed size 23, the largest, so the pick fails.
    EXPECT_EQ(PickSymbolSize({buffer.data(), count, 23}, -1, true), -1);
}

struct PadCase {
    Codewords data;
    int sizeId;
    Codewords expected;
};

std::ostream& operator<<(std::ostream& os, const PadCase& c) {
    return os << c.data.size() << " codewords in size " << c.sizeId;
}

class Padding : public ::testing::TestWithParam<PadCase> {};

TEST_P(Padding, FillsTheCapacity) {
    const PadCase& c = GetParam();
    Codewords buffer(kCodewordBufferSize);
    std::copy(c.data.begin(), c.data.end(), buffer.begin());
    int count = static_cast<int>(c.data.size());
    CodewordsView view{buffer.data(), count, -1};
    PadCodewords(view, c.sizeId);
    EXPECT_EQ(count, SymbolRecord(c.sizeId).dataCodewords);
    // The count must reach the size's data capacity, and the buffer must hold exactly the expected
    // codewords.
    EXPECT_EQ(Codewords(buffer.begin(), buffer.begin() + count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pads, Padding,
    ::testing::Values(PadCase{{}, 0, {129, 175, 70}}, PadCase{{}, 24, {129, 175, 70, 220, 115}},
                      PadCase{{66}, 0, {66, 129, 70}},
                      PadCase{{1, 2, 3, 4, 5}, 2, {1, 2, 3, 4, 5, 129, 161, 56}},
                      PadCase{{7, 8, 9}, 0, {7, 8, 9}}));

// Every bit of every codeword lands in exactly one module, and only the sizes whose mapping
// matrix has four modules over get the fixed corner pattern.
TEST(Placement, EveryCodewordBitIsPlacedOnceInEverySize) {
    for (const SymbolAttributes& s : SymbolAttributeTable) {
        // Cells start at −1, so any cell that PlaceModules leaves unwritten fails the ASSERT_GE
        // check.
        std::vector<int> mapping(s.mappingRows * s.mappingCols, -1);
        PlaceModules(mapping.data(), s.mappingRows, s.mappingCols);
        const int total = s.dataCodewords + s.ecCodewords;
        // Codeword numbers start at 1 in the matrix, so values run from 8 up to 8·(total + 1) − 1.
        std::vector<int> seen(8 * (total + 1), 0);
        int fixed = 0;
        int empty = 0;
        for (int v : mapping) {
            if (v == 0) {
                ++empty;
            } else if (v == 1) {
                ++fixed;
            } else {
                ASSERT_GE(v, 8) << s.sizeId;
                ASSERT_LT(v / 8, total + 1) << s.sizeId;
                ++seen[v];
            }
        }
        for (int v = 8; v < 8 * (total + 1); ++v) {
            ASSERT_EQ(seen[v], 1) << "size " << s.sizeId << " codeword " << v / 8 << " bit "
                                  << v % 8;
        }
        // The spare cases show up as two modules set to 1, the bottom-right one and the one two
        // columns left on the row above, plus two set to 0.
        const bool hasSpare = s.mappingRows * s.mappingCols == 8 * total + 4;
        EXPECT_EQ(fixed, hasSpare ? 2 : 0) << s.sizeId;
        EXPECT_EQ(empty, hasSpare ? 2 : 0) << s.sizeId;
        if (hasSpare) {
            EXPECT_EQ(mapping.back(), 1);
            EXPECT_EQ(mapping[(s.mappingRows - 1) * s.mappingCols - 2], 1);
        }
    }
}

TEST(Placement, FixedPatternSizesAreTheFourSmallSquares) {
    std::vector<int> withSpare;
    for (const SymbolAttributes& s : SymbolAttributeTable) {
        if (s.mappingRows * s.mappingCols == 8 * (s.dataCodewords + s.ecCodewords) + 4) {
            withSpare.push_back(s.symbolRows);
        }
    }
    // Only the 12, 16, 20 and 24-row sizes have the four spare modules.
    EXPECT_EQ(withSpare, (std::vector<int>{12, 16, 20, 24}));
}
