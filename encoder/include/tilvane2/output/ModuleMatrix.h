// A finished symbol copied into a row-major byte matrix, top row first: 1 dark, 0 light.
#pragma once

#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleSource.h"

#include <cstdint>
#include <vector>

namespace tilvane2 {

struct ModuleMatrix {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::vector<std::uint8_t> modules; // rows x cols

    ModuleSource Source() const { return ModuleSource(modules.data(), rows, cols); }
};

// The result's modules; an empty matrix when it has no bit pattern.
ModuleMatrix ReadModuleMatrix(IDmtxEncodeResult* result);

} // namespace tilvane2
