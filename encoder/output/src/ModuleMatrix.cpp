/*
 * Copies a bit pattern into a row-major byte matrix of 0s and 1s, top row first, or returns the
 * default matrix when the result offers no bit pattern.
 */
#include "tilvane2/output/ModuleMatrix.h"

namespace tilvane2 {

ModuleMatrix ReadModuleMatrix(IDmtxEncodeResult* result) {
    ModuleMatrix matrix;
    I2DBitPattern* pattern = nullptr;
    if (FAILED(result->QueryInterface(IID_I2DBitPattern, reinterpret_cast<void**>(&pattern)))) {
        return matrix;
    }
    matrix.rows = pattern->GetRows();
    matrix.cols = pattern->GetCols();
    matrix.modules.reserve(static_cast<std::size_t>(matrix.rows) * matrix.cols);
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
            matrix.modules.push_back(pattern->GetModule(r, c) ? 1 : 0);
        }
    }
    // Drops the reference that QueryInterface added.
    pattern->Release();
    return matrix;
}

} // namespace tilvane2
