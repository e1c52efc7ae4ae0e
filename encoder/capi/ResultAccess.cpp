#include "ResultAccess.h"

#include <cstdlib>

namespace brackwell {

ModuleMatrix ReadModuleMatrix(tilvane2::IDmtxEncodeResult* result) {
    ModuleMatrix matrix;
    PatternRef pattern(result, tilvane2::IID_I2DBitPattern);
    matrix.rows = pattern->GetRows();
    matrix.cols = pattern->GetCols();
    matrix.modules.reserve(static_cast<std::size_t>(matrix.rows) * matrix.cols);
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
            matrix.modules.push_back(pattern->GetModule(r, c) ? 1 : 0);
        }
    }
    return matrix;
}

void FreeKeptString(tilvane2::IUserData* userData) {
    if (void* kept = userData->GetUserData()) {
        std::free(kept);
        userData->SetUserData(nullptr);
    }
}

} // namespace brackwell
