// The current symbol as a row-major byte matrix, top row first: 1 dark, 0 light.
#pragma once

#include "tilvane2/EncodeResult.h"

#include <vector>

namespace orrinet {

struct ModuleMatrix {
    int rows = 0;
    int cols = 0;
    std::vector<unsigned char> modules; // rows x cols
};

ModuleMatrix ReadModuleMatrix(tilvane2::IDmtxEncodeResult* result);

} // namespace orrinet
