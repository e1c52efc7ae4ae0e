// Where every module of a symbol size takes its colour from, worked out once per size.
#pragma once

#include <cstdint>
#include <vector>

namespace tilvane2::dmtxencode {

inline constexpr std::int32_t kLayoutLight = -1;
inline constexpr std::int32_t kLayoutDark = -2;

// One entry per module, stored bottom row first like the module matrix: kLayoutLight,
// kLayoutDark (finder, clock track, fixed corner pattern), or codeword index x 8 + bit into the
// data stream with its error correction (bit 7 the most significant).
const std::vector<std::int32_t>& ModuleLayoutFor(int sizeId);

} // namespace tilvane2::dmtxencode
