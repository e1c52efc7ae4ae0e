#include "tilvane2/dmtxencode/SymbolPacker.h"

#include "tilvane2/dmtxencode/Placement.h"
#include "tilvane2/dmtxencode/ReedSolomon.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <algorithm>
#include <vector>

namespace tilvane2::dmtxencode {

namespace {

// Module matrix in symbol terms, row 0 at the top, while it is being built.
class ModuleGrid {
public:
    ModuleGrid(std::uint8_t* storage, int rows, int cols)
        : storage_(storage), rows_(rows), cols_(cols) {}

    // Stored bottom row first.
    void Set(int row, int col, bool dark) { storage_[(rows_ - 1 - row) * cols_ + col] = dark; }

private:
    std::uint8_t* storage_;
    int rows_;
    int cols_;
};

// Each data region's finder (solid left column and bottom row) and clock track (alternating top
// row and right column, both dark at the solid edges' far ends).
void DrawRegionFrames(ModuleGrid& grid, const SymbolAttributes& s, int across, int down) {
    const int blockRows = s.regionRows + 2;
    const int blockCols = s.regionCols + 2;
    for (int v = 0; v < down; ++v) {
        for (int h = 0; h < across; ++h) {
            const int top = v * blockRows;
            const int left = h * blockCols;
            const int bottom = top + blockRows - 1;
            const int right = left + blockCols - 1;
            for (int c = left; c <= right; ++c) {
                grid.Set(bottom, c, true);
                grid.Set(top, c, (c - left) % 2 == 0);
            }
            for (int r = top; r <= bottom; ++r) {
                grid.Set(r, left, true);
                grid.Set(r, right, (bottom - r) % 2 == 0);
            }
        }
    }
}

bool MappingModuleDark(int value, const std::uint8_t* stream) {
    if (value == 1) {
        return true;
    }
    if (value < 8) {
        return false;
    }
    return (stream[value / 8 - 1] >> (value % 8)) & 1;
}

void DrawData(ModuleGrid& grid, const SymbolAttributes& s, const std::vector<int>& mapping,
              int mappingRows, int mappingCols, const std::uint8_t* stream) {
    for (int i = 0; i < mappingRows; ++i) {
        const int row = i + 2 * (i / s.regionRows) + 1;
        for (int j = 0; j < mappingCols; ++j) {
            const int col = j + 2 * (j / s.regionCols) + 1;
            grid.Set(row, col, MappingModuleDark(mapping[i * mappingCols + j], stream));
        }
    }
}

} // namespace

SymbolPacker::SymbolPacker(std::uint8_t* codewords, int sizeId) : sizeId_(sizeId) {
    const SymbolAttributes& s = SymbolRecord(sizeId);
    rows_ = s.symbolRows;
    cols_ = s.symbolCols;
    AddErrorCorrection(codewords, s.dataCodewords, s.dataPerBlock, s.ecPerBlock);

    const int across = cols_ / (s.regionCols + 2);
    const int down = rows_ / (s.regionRows + 2);
    const int mappingRows = rows_ - 2 * down;
    const int mappingCols = cols_ - 2 * across;
    std::vector<int> mapping(static_cast<std::size_t>(mappingRows) * mappingCols);
    PlaceModules(mapping.data(), mappingRows, mappingCols);

    modules_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(rows_) * cols_);
    ModuleGrid grid(modules_.get(), rows_, cols_);
    DrawRegionFrames(grid, s, across, down);
    DrawData(grid, s, mapping, mappingRows, mappingCols, codewords);
}

void SymbolPacker::StoreCodewords(const std::uint8_t* codewords, int count) {
    codewords_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count > 0 ? count : 0));
    std::copy(codewords, codewords + count, codewords_.get());
    codewordCount_ = count;
}

const InterfaceMapEntry* SymbolPacker::InterfaceMap() {
    static const InterfaceMapEntry map[] = {
        {&IID_I2DBitPattern, OffsetOfBase<I2DBitPattern, SymbolPacker>()},
        {&IID_IDmtxEncodeResult, OffsetOfBase<IDmtxEncodeResult, SymbolPacker>()},
        {&IID_IUserData, OffsetOfBase<IUserData, SymbolPacker>()},
        {nullptr, 0},
    };
    return map;
}

HRESULT SymbolPacker::QueryInterface(const IID& iid, void** out) {
    return WalkInterfaceMap(this, InterfaceMap(), iid, out);
}

ULONG SymbolPacker::AddRef() {
    return static_cast<ULONG>(++refCount_);
}

ULONG SymbolPacker::Release() {
    if (--refCount_ != 0) {
        return static_cast<ULONG>(refCount_);
    }
    delete static_cast<ComObjectRoot*>(this);
    return 0;
}

} // namespace tilvane2::dmtxencode
