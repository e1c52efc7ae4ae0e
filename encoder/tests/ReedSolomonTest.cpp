/*
 * Checks the Reed-Solomon layer: the GF(256) log and antilog tables, the generator polynomials
 * kept for each error-correction count, the single-block encoder against a known example, and the
 * interleaved blocks for every symbol size. Each codeword check puts a block's data and error
 * correction in one polynomial and evaluates it with Evaluate at α^1 … α^n, where α^i is
 * kGalois.antilog[i]. A zero at every root shows the block is a codeword of that generator.
 */
#include "tilvane2/dmtxencode/ReedSolomon.h"
#include "tilvane2/dmtxencode/GaloisField.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tilvane2::dmtxencode;

namespace {

// The codeword polynomial (highest power first) evaluated at x.
int Evaluate(const std::vector<int>& coefficients, int x) {
    int sum = 0;
    for (int c : coefficients) {
        // Horner's rule in GF(256), where adding is XOR: for {1, 3} at x = 2, sum becomes 1 and
        // then 1·2 XOR 3 = 1.
        sum = GfMultiply(sum, x) ^ c;
    }
    return sum;
}

} // namespace

TEST(ReedSolomon, FieldTablesAreInverse) {
    for (int x = 1; x < 256; ++x) {
        // Zero has no logarithm, so only 1 … 255 are checked for the round trip.
        EXPECT_EQ(kGalois.antilog[kGalois.log[x]], x);
    }
    // α^255 equals α^0 = 1 in the field, yet the table's last entry must read 0.
    EXPECT_EQ(kGalois.antilog[255], 0);
}

TEST(ReedSolomon, GeneratorOfFiveIsTheStandardOne) {
    const int* g = GeneratorFor(5);
    ASSERT_NE(g, nullptr);
    // The table holds only the coefficients below the leading 1, lowest power first, and a count
    // without a table gives nullptr.
    EXPECT_EQ(std::vector<int>(g, g + 5), (std::vector<int>{228, 48, 15, 111, 62}));
    EXPECT_EQ(GeneratorFor(6), nullptr);
}

TEST(ReedSolomon, EveryGeneratorVanishesAtItsRoots) {
    for (int count : {5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68}) {
        const int* g = GeneratorFor(count);
        ASSERT_NE(g, nullptr) << count;
        // The leading 1 is implicit in the table, so it is added first and the stored coefficients
        // follow in reverse, giving highest power first.
        std::vector<int> poly{1};
        for (int j = count - 1; j >= 0; --j) {
            poly.push_back(g[j]);
        }
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(Evaluate(poly, kGalois.antilog[i]), 0) << count << " root " << i;
        }
        // A nonzero value at the next power shows the roots are exactly α^1 … α^count.
        EXPECT_NE(Evaluate(poly, kGalois.antilog[count + 1]), 0) << count;
    }
}

TEST(ReedSolomon, StandardExample123456) {
    const std::uint8_t data[3] = {142, 164, 186};
    std::uint8_t ec[5];
    // Three data codewords with five error-correction codewords, checked against fixed expected
    // values.
    ReedSolomonBlock(data, 3, ec, 5);
    EXPECT_EQ(std::vector<std::uint8_t>(ec, ec + 5),
              (std::vector<std::uint8_t>{114, 25, 5, 88, 102}));
}

// Every interleaved block, data and error correction together, must be a codeword of the
// block's code: zero at all the generator's roots.
TEST(ReedSolomon, InterleavedBlocksAreCodewordsForEverySize) {
    // A fixed seed makes any failing size repeatable.
    std::mt19937 random(7);
    for (const SymbolAttributes& s : SymbolAttributeTable) {
        std::vector<std::uint8_t> stream(kCodewordBufferSize);
        for (int i = 0; i < s.dataCodewords; ++i) {
            stream[i] = static_cast<std::uint8_t>(random());
        }
        AddErrorCorrection(stream.data(), s.dataCodewords, s.dataPerBlock, s.ecPerBlock);
        std::vector<int> dataPerBlock;
        for (int b = 0; b < s.blockCount; ++b) {
            std::vector<int> block;
            // Data is interleaved: block b holds codewords b, b + blockCount, b + 2·blockCount,
            // and so on.
            for (int i = b; i < s.dataCodewords; i += s.blockCount) {
                block.push_back(stream[i]);
            }
            dataPerBlock.push_back(static_cast<int>(block.size()));
            for (int j = 0; j < s.ecPerBlock; ++j) {
                // Error correction follows all the data and is interleaved the same way, so block
                // b's j-th codeword sits at dataCodewords + b + j·blockCount.
                block.push_back(stream[s.dataCodewords + b + j * s.blockCount]);
            }
            for (int i = 1; i <= s.ecPerBlock; ++i) {
                ASSERT_EQ(Evaluate(block, kGalois.antilog[i]), 0) << "size " << s.sizeId;
            }
        }
        // Size 23 has 1558 data codewords in 10 blocks, and 1558 = 8·156 + 2·155, so the first
        // eight blocks take the extra codeword.
        if (s.sizeId == 23) {
            EXPECT_EQ(dataPerBlock,
                      (std::vector<int>{156, 156, 156, 156, 156, 156, 156, 156, 155, 155}));
        }
    }
}

// Blocks longer than the division's working chunk carry the remainder from chunk to chunk.
TEST(ReedSolomon, BlocksOfEveryLengthAreCodewords) {
    std::mt19937 random(11);
    // The lengths run from empty to 600, past a single byte's range.
    for (int n : {0, 1, 17, 255, 256, 257, 600}) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(n));
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(random());
        }
        std::uint8_t ec[68];
        ReedSolomonBlock(data.data(), n, ec, 68);
        std::vector<int> block(data.begin(), data.end());
        block.insert(block.end(), ec, ec + 68);
        for (int i = 1; i <= 68; ++i) {
            ASSERT_EQ(Evaluate(block, kGalois.antilog[i]), 0) << "length " << n;
        }
    }
}
