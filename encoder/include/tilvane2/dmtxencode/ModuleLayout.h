// Where every module of a symbol size takes its colour from, worked out once per size.
#pragma once

#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <cstdint>
#include <vector>

namespace tilvane2::dmtxencode {

// Modules are stored bottom row first, like the module matrix of the result object.
struct ModuleLayout {
    // One byte per module: 1 for a dark module of the finder, the clock track or the fixed
    // corner pattern; 0 for every other module, data modules included.
    std::vector<std::uint8_t> fixedModules;
    // Eight module indexes per codeword of the data stream with its error correction, from the
    // codeword's most significant bit to its least.
    std::vector<std::uint16_t> bitModules;
};

const ModuleLayout& ModuleLayoutFor(int sizeId);

// Writes the modules of a symbol of sizeId: the fixed pattern, then every bit of the stream
// (data and error correction) in its place. modules holds rows x cols bytes.
void FillModules(int sizeId, const std::uint8_t* stream, std::uint8_t* modules);

} // namespace tilvane2::dmtxencode
