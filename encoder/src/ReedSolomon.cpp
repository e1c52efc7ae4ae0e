#include "tilvane2/dmtxencode/ReedSolomon.h"

#include "tilvane2/dmtxencode/GaloisField.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace tilvane2::dmtxencode {

namespace {

constexpr std::array<int, 16> kEcCounts = {5,  7,  10, 11, 12, 14, 18, 20,
                                           24, 28, 36, 42, 48, 56, 62, 68};

using Generator = std::array<int, kMaxEcPerBlock>;

// Multiplies (x + 2^1)(x + 2^2)...(x + 2^count) out; coefficients from the constant up.
constexpr Generator MakeGenerator(int count) {
    std::array<int, kMaxEcPerBlock + 1> poly{};
    poly[0] = 1;
    for (int i = 1; i <= count; ++i) {
        const int root = kGalois.antilog[i];
        for (int j = i; j >= 1; --j) {
            poly[j] = poly[j - 1] ^ GfMultiply(poly[j], root);
        }
        poly[0] = GfMultiply(poly[0], root);
    }
    Generator g{};
    for (int j = 0; j < count; ++j) {
        g[j] = poly[j];
    }
    return g;
}

constexpr std::array<Generator, kEcCounts.size()> MakeGenerators() {
    std::array<Generator, kEcCounts.size()> all{};
    for (std::size_t i = 0; i < kEcCounts.size(); ++i) {
        all[i] = MakeGenerator(kEcCounts[i]);
    }
    return all;
}

constexpr auto kGenerators = MakeGenerators();

// For every generator and every leading coefficient f of the running remainder, f times the
// generator's coefficients from the highest power down, padded with zeros to whole 8-byte words:
// one division step is then a few word XORs at the remainder's place.
constexpr int kRowWidth = (kMaxEcPerBlock + 7) / 8 * 8;
using ProductRow = std::array<std::uint8_t, kRowWidth>;
using ProductTable = std::array<ProductRow, 256>;

using ProductTables = std::array<ProductTable, kEcCounts.size()>;

std::unique_ptr<ProductTables> MakeProductTables() {
    auto all = std::make_unique<ProductTables>();
    for (std::size_t i = 0; i < kEcCounts.size(); ++i) {
        const int count = kEcCounts[i];
        for (int f = 0; f < 256; ++f) {
            ProductRow& row = (*all)[i][f];
            row.fill(0);
            for (int j = 0; j < count; ++j) {
                row[j] = static_cast<std::uint8_t>(GfMultiply(f, kGenerators[i][count - 1 - j]));
            }
        }
    }
    return all;
}

// Built once at first use: too large to build at compile time within compilers' step limits.
const ProductTables& Products() {
    static const std::unique_ptr<ProductTables> tables = MakeProductTables();
    return *tables;
}

// XORs the first `words` 8-byte words of row into target.
void XorWords(std::uint8_t* target, const std::uint8_t* row, int words) {
    for (int w = 0; w < words; ++w) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, target + 8 * w, 8);
        std::memcpy(&b, row + 8 * w, 8);
        a ^= b;
        std::memcpy(target + 8 * w, &a, 8);
    }
}

int GeneratorIndex(int ecCount) {
    for (std::size_t i = 0; i < kEcCounts.size(); ++i) {
        if (kEcCounts[i] == ecCount) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

const int* GeneratorFor(int ecCount) {
    const int index = GeneratorIndex(ecCount);
    return index < 0 ? nullptr : kGenerators[index].data();
}

// Long division of the data, times x^ecCount, by the generator. The dividend is worked through
// in chunks; the remainder of one chunk is added to the head of the next.
void ReedSolomonBlock(const std::uint8_t* data, int n, std::uint8_t* ec, int ecCount) {
    const int index = GeneratorIndex(ecCount);
    if (index < 0) {
        return;
    }
    constexpr int kChunk = 256;
    const ProductTable& products = Products()[index];
    const int words = (ecCount + 7) / 8;
    std::array<std::uint8_t, kMaxEcPerBlock> remainder{};
    std::array<std::uint8_t, kChunk + kRowWidth> work;
    for (int done = 0; done < n; done += kChunk) {
        const int m = std::min(kChunk, n - done);
        std::copy(data + done, data + done + m, work.begin());
        // Every word the XORs touch behind the data starts at zero.
        std::fill(work.begin() + m, work.begin() + m + 8 * words, 0);
        for (int j = 0; j < ecCount; ++j) {
            work[j] ^= remainder[j];
        }
        for (int i = 0; i < m; ++i) {
            XorWords(&work[i + 1], products[work[i]].data(), words);
        }
        std::copy(work.begin() + m, work.begin() + m + ecCount, remainder.begin());
    }
    std::copy(remainder.begin(), remainder.begin() + ecCount, ec);
}

void AddErrorCorrection(std::uint8_t* codewords, int dataCount, int dataPerBlock, int ecPerBlock) {
    const int blocks = (dataCount + 2) / dataPerBlock;
    if (blocks == 1) {
        ReedSolomonBlock(codewords, dataCount, codewords + dataCount, ecPerBlock);
        return;
    }
    std::array<std::uint8_t, 256> blockData{};
    std::array<std::uint8_t, kMaxEcPerBlock> blockEc{};
    for (int b = 0; b < blocks; ++b) {
        int n = 0;
        for (int i = b; i < dataCount; i += blocks) {
            blockData[n++] = codewords[i];
        }
        ReedSolomonBlock(blockData.data(), n, blockEc.data(), ecPerBlock);
        for (int j = 0; j < ecPerBlock; ++j) {
            codewords[dataCount + b + j * blocks] = blockEc[j];
        }
    }
}

} // namespace tilvane2::dmtxencode
