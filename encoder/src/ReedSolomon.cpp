#include "tilvane2/dmtxencode/ReedSolomon.h"

#include "tilvane2/dmtxencode/GaloisField.h"

#include <array>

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

// The coefficients' logarithms, -1 for a zero coefficient.
using LogGenerator = std::array<int, kMaxEcPerBlock>;

constexpr std::array<LogGenerator, kEcCounts.size()> MakeLogGenerators() {
    std::array<LogGenerator, kEcCounts.size()> all{};
    for (std::size_t i = 0; i < kEcCounts.size(); ++i) {
        for (int j = 0; j < kMaxEcPerBlock; ++j) {
            all[i][j] = kGenerators[i][j] == 0 ? -1 : kGalois.log[kGenerators[i][j]];
        }
    }
    return all;
}

constexpr auto kLogGenerators = MakeLogGenerators();

// 2^i for i up to 2 x 254, so that a sum of two logarithms needs no modulo.
constexpr std::array<int, 510> MakeAntilogTwice() {
    std::array<int, 510> t{};
    for (int i = 0; i < 510; ++i) {
        t[i] = kGalois.antilog[i % 255];
    }
    return t;
}

constexpr auto kAntilogTwice = MakeAntilogTwice();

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
    // The register works in the log domain of the generator's coefficients: one table look-up
    // a product, no modulo.
    const LogGenerator& logG = kLogGenerators[index];
    std::array<int, kMaxEcPerBlock> reg{};
    for (int i = 0; i < n; ++i) {
        const int f = data[i] ^ reg[ecCount - 1];
        if (f == 0) {
            for (int j = ecCount - 1; j >= 1; --j) {
                reg[j] = reg[j - 1];
            }
            reg[0] = 0;
            continue;
        }
        const int logF = kGalois.log[f];
        for (int j = ecCount - 1; j >= 1; --j) {
            reg[j] = reg[j - 1] ^ (logG[j] < 0 ? 0 : kAntilogTwice[logF + logG[j]]);
        }
        reg[0] = logG[0] < 0 ? 0 : kAntilogTwice[logF + logG[0]];
    }
    for (int j = 0; j < ecCount; ++j) {
        ec[j] = static_cast<std::uint8_t>(reg[ecCount - 1 - j]);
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
