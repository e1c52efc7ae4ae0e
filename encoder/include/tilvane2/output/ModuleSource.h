// The modules an image writer reads: either the encoder's bit pattern or a row-major byte
// matrix, top row first, whose bytes are dark where bit 0 is set. Every writer takes this one
// source, so both kinds of caller get the same bytes from one writer per format.
#pragma once

#include "tilvane2/EncodeResult.h"

namespace tilvane2 {

class ModuleSource {
public:
    // Implicit, so that a bit pattern is handed to a writer as it is.
    ModuleSource(I2DBitPattern* pattern) : pattern_(pattern) {}
    ModuleSource(const unsigned char* matrix, int rows, int cols)
        : matrix_(matrix), rows_(rows), cols_(cols) {}

    int GetRows() const { return pattern_ ? pattern_->GetRows() : rows_; }
    int GetCols() const { return pattern_ ? pattern_->GetCols() : cols_; }
    // The caller keeps 0 <= row < rows and 0 <= col < cols.
    bool GetModule(int row, int col) const {
        if (pattern_) {
            return pattern_->GetModule(row, col);
        }
        return (matrix_[static_cast<long long>(row) * cols_ + col] & 1) != 0;
    }

private:
    I2DBitPattern* pattern_ = nullptr;
    const unsigned char* matrix_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
};

} // namespace tilvane2
