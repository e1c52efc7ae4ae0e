#include "tilvane2/dmtxencode/ModuleLayout.h"

#include "tilvane2/dmtxencode/Placement.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <array>

namespace tilvane2::dmtxencode {

namespace {

// The layout in symbol terms (row 0 at the top) while it is being built.
class LayoutGrid {
public:
    LayoutGrid(std::vector<std::int32_t>& cells, int rows, int cols)
        : cells_(cells), rows_(rows), cols_(cols) {}

    void Set(int row, int col, std::int32_t source) {
        cells_[static_cast<std::size_t>(rows_ - 1 - row) * cols_ + col] = source;
    }
    void SetFixed(int row, int col, bool dark) { Set(row, col, dark ? kLayoutDark : kLayoutLight); }

private:
    std::vector<std::int32_t>& cells_;
    int rows_;
    int cols_;
};

// Each data region's finder (solid left column and bottom row) and clock track (top row and
// right column alternating, dark where they meet the solid edges).
void AddRegionFrames(LayoutGrid& grid, const SymbolAttributes& s, int across, int down) {
    const int blockRows = s.regionRows + 2;
    const int blockCols = s.regionCols + 2;
    for (int v = 0; v < down; ++v) {
        for (int h = 0; h < across; ++h) {
            const int top = v * blockRows;
            const int left = h * blockCols;
            const int bottom = top + blockRows - 1;
            const int right = left + blockCols - 1;
            for (int c = left; c <= right; ++c) {
                grid.SetFixed(bottom, c, true);
                grid.SetFixed(top, c, (c - left) % 2 == 0);
            }
            for (int r = top; r <= bottom; ++r) {
                grid.SetFixed(r, left, true);
                grid.SetFixed(r, right, (bottom - r) % 2 == 0);
            }
        }
    }
}

std::int32_t SourceOfMappingValue(int value) {
    if (value == 1) {
        return kLayoutDark;
    }
    if (value < 8) {
        return kLayoutLight;
    }
    return (value / 8 - 1) * 8 + value % 8;
}

void AddData(LayoutGrid& grid, const SymbolAttributes& s, int across, int down) {
    const int mappingRows = s.symbolRows - 2 * down;
    const int mappingCols = s.symbolCols - 2 * across;
    std::vector<int> mapping(static_cast<std::size_t>(mappingRows) * mappingCols);
    PlaceModules(mapping.data(), mappingRows, mappingCols);
    for (int i = 0; i < mappingRows; ++i) {
        const int row = i + 2 * (i / s.regionRows) + 1;
        for (int j = 0; j < mappingCols; ++j) {
            const int col = j + 2 * (j / s.regionCols) + 1;
            grid.Set(row, col, SourceOfMappingValue(mapping[i * mappingCols + j]));
        }
    }
}

std::vector<std::int32_t> BuildLayout(int sizeId) {
    const SymbolAttributes& s = SymbolRecord(sizeId);
    std::vector<std::int32_t> cells(static_cast<std::size_t>(s.symbolRows) * s.symbolCols,
                                    kLayoutLight);
    LayoutGrid grid(cells, s.symbolRows, s.symbolCols);
    const int across = s.symbolCols / (s.regionCols + 2);
    const int down = s.symbolRows / (s.regionRows + 2);
    AddRegionFrames(grid, s, across, down);
    AddData(grid, s, across, down);
    return cells;
}

} // namespace

const std::vector<std::int32_t>& ModuleLayoutFor(int sizeId) {
    static const std::array<std::vector<std::int32_t>, kSymbolSizeCount> layouts = [] {
        std::array<std::vector<std::int32_t>, kSymbolSizeCount> all;
        for (int id = 0; id < kSymbolSizeCount; ++id) {
            all[id] = BuildLayout(id);
        }
        return all;
    }();
    return layouts[sizeId >= 0 && sizeId < kSymbolSizeCount ? sizeId : 0];
}

} // namespace tilvane2::dmtxencode
