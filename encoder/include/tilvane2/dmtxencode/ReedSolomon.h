// Reed-Solomon error correction of ECC 200: generator polynomials and interleaved blocks.
#pragma once

#include <cstdint>

namespace tilvane2::dmtxencode {

inline constexpr int kMaxEcPerBlock = 68;

// Coefficients of the product of (x + 2^i), i = 1..ecCount, from the constant term up,
// without the leading 1; null for a count that no symbol size uses.
const int* GeneratorFor(int ecCount);

// The ecCount error-correction codewords of one block of n data codewords.
void ReedSolomonBlock(const std::uint8_t* data, int n, std::uint8_t* ec, int ecCount);

// Writes the interleaved error correction behind the dataCount data codewords.
void AddErrorCorrection(std::uint8_t* codewords, int dataCount, int dataPerBlock, int ecPerBlock);

} // namespace tilvane2::dmtxencode
