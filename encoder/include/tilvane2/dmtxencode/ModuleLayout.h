// Where every module of a symbol size takes its colour from, worked out once per size.
#pragma once

#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <cstdint>
#include <vector>

namespace tilvane2::dmtxencode {

// Modules of a fixed colour read one of two constant bytes placed behind the largest stream,
// so that every module is one bit look-up.
inline constexpr int kLayoutLightByte = kCodewordBufferSize;    // holds 0x00
inline constexpr int kLayoutDarkByte = kCodewordBufferSize + 1; // holds 0xFF
inline constexpr int kLayoutStreamSize = kCodewordBufferSize + 2;
inline constexpr std::int32_t kLayoutLight = kLayoutLightByte * 8;
inline constexpr std::int32_t kLayoutDark = kLayoutDarkByte * 8;

// One entry per module, stored bottom row first like the module matrix: byte index x 8 + bit
// into the data stream with its error correction (bit 7 the most significant), or kLayoutLight
// or kLayoutDark (finder, clock track, fixed corner pattern).
const std::vector<std::int32_t>& ModuleLayoutFor(int sizeId);

} // namespace tilvane2::dmtxencode
