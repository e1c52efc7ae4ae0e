/*
 * Copies an encode result's module pattern into a byte matrix, reading it one module at a time
 * through the I2DBitPattern interface.
 */
#include "ModuleMatrix.h"

namespace orrinet {

ModuleMatrix ReadModuleMatrix(tilvane2::IDmtxEncodeResult* result) {
    ModuleMatrix matrix;
    tilvane2::I2DBitPattern* pattern = nullptr;
    if (FAILED(result->QueryInterface(tilvane2::IID_I2DBitPattern,
                                      reinterpret_cast<void**>(&pattern)))) {
        // A result without that interface yields a 0 by 0 matrix with no modules.
        return matrix;
    }
    matrix.rows = pattern->GetRows();
    matrix.cols = pattern->GetCols();
    matrix.modules.reserve(static_cast<std::size_t>(matrix.rows) * matrix.cols);
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
            // Any non-zero module reads as 1. The reference taken above is released only after
            // every module is read.
            matrix.modules.push_back(pattern->GetModule(r, c) ? 1 : 0);
        }
    }
    pattern->Release();
    return matrix;
}

} // namespace orrinet
