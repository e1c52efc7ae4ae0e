#include "tilvane2/dmtxencode/ReedSolomon.h"

#include "tilvane2/dmtxencode/GaloisField.h"

#include <array>
#include <memory>
#include <utility>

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

// For every generator and every feedback value f, the products f x g[j]: the register update
// becomes one look-up and one XOR a coefficient.
using ProductRow = std::array<std::uint8_t, kMaxEcPerBlock>;
using ProductTable = std::array<ProductRow, 256>;

using ProductTables = std::array<ProductTable, kEcCounts.size()>;

std::unique_ptr<ProductTables> MakeProductTables() {
    auto all = std::make_unique<ProductTables>();
    for (std::size_t i = 0; i < kEcCounts.size(); ++i) {
        for (int f = 0; f < 256; ++f) {
            for (int j = 0; j < kEcCounts[i]; ++j) {
                (*all)[i][f][j] = static_cast<std::uint8_t>(GfMultiply(f, kGenerators[i][j]));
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

void ReedSolomonBlock(const std::uint8_t* data, int n, std::uint8_t* ec, int ecCount) {
    const int index = GeneratorIndex(ecCount);
    if (index < 0) {
        return;
    }
    const ProductTable& products = Products()[index];
    // Two registers taking turns, so that the shift-and-add reads one and writes the other.
    std::array<std::uint8_t, kMaxEcPerBlock> registers[2] = {};
    std::uint8_t* reg = registers[0].data();
    std::uint8_t* next = registers[1].data();
    for (int i = 0; i < n; ++i) {
        const ProductRow& row = products[data[i] ^ reg[ecCount - 1]];
        next[0] = row[0];
        for (int j = 1; j < ecCount; ++j) {
            next[j] = reg[j - 1] ^ row[j];
        }
        std::swap(reg, next);
    }
    for (int j = 0; j < ecCount; ++j) {
        ec[j] = reg[ecCount - 1 - j];
    }
}

void AddErrorCorrection(std::uint8_t* codewords, int dataCount, int dataPerBlock, int ecPerBlock) {
    const int blocks = (dataCount + 2) / dataPerBlock;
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
