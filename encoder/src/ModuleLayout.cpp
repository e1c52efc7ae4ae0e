/*
 * Builds one layout per symbol size and uses it to fill a module buffer from a codeword stream.
 * The layout marks fixed dark and light modules and gives the module for each codeword bit.
 * BuildLayout draws each region's finder and clock frame, runs PlaceModules over the frameless
 * data area and maps the results into symbol coordinates. ModuleLayoutFor caches every size;
 * FillModules copies the fixed pattern, then writes each codeword bit.
 */
#include "tilvane2/dmtxencode/ModuleLayout.h"

#include "tilvane2/dmtxencode/Placement.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <algorithm>
#include <array>

namespace tilvane2::dmtxencode {

namespace {

// The layout in symbol terms (row 0 at the top) while it is being built.
class LayoutGrid {
public:
    LayoutGrid(ModuleLayout& layout, int rows, int cols)
        : layout_(layout), rows_(rows), cols_(cols) {}

    void SetFixed(int row, int col, bool dark) { layout_.fixedModules[Index(row, col)] = dark; }
    void SetBit(int row, int col, int bit) {
        layout_.bitModules[bit] = static_cast<std::uint16_t>(Index(row, col));
    }

private:
    // Rows are stored bottom first: row 0 of a 10-row symbol lands at offset 9 * cols.
    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(rows_ - 1 - row) * cols_ + col;
    }

    ModuleLayout& layout_;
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
            // The column loop runs after the row loop, so at each block corner the column's value
            // replaces the row's.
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

// A mapping value is 1 for a fixed dark module, below 8 for an empty (light) one, else
// codeword number (from 1) x 8 + bit, bit 7 the most significant.
void AddMappingValue(LayoutGrid& grid, int row, int col, int value) {
    if (value < 8) {
        grid.SetFixed(row, col, value == 1);
        return;
    }
    // Placement stores codeword * 8 + (8 - standard bit). Value 15 is therefore codeword 1's most
    // significant bit and becomes bit index 0.
    const int codeword = value / 8 - 1;
    const int bitFromTop = 7 - value % 8;
    grid.SetBit(row, col, codeword * 8 + bitFromTop);
}

void AddData(LayoutGrid& grid, const SymbolAttributes& s, int across, int down) {
    const int mappingRows = s.symbolRows - 2 * down;
    const int mappingCols = s.symbolCols - 2 * across;
    std::vector<int> mapping(static_cast<std::size_t>(mappingRows) * mappingCols);
    PlaceModules(mapping.data(), mappingRows, mappingCols);
    for (int i = 0; i < mappingRows; ++i) {
        // Two frame rows are skipped per region. With regionRows 8, mapping row 8 becomes 8 + 2 +
        // 1 = 11, the first data row of the second region, just below that region's clock row 10.
        const int row = i + 2 * (i / s.regionRows) + 1;
        for (int j = 0; j < mappingCols; ++j) {
            const int col = j + 2 * (j / s.regionCols) + 1;
            AddMappingValue(grid, row, col, mapping[i * mappingCols + j]);
        }
    }
}

ModuleLayout BuildLayout(int sizeId) {
    const SymbolAttributes& s = SymbolRecord(sizeId);
    ModuleLayout layout;
    layout.fixedModules.assign(static_cast<std::size_t>(s.symbolRows) * s.symbolCols, 0);
    layout.bitModules.assign(static_cast<std::size_t>(8) * (s.dataCodewords + s.ecCodewords), 0);
    LayoutGrid grid(layout, s.symbolRows, s.symbolCols);
    const int across = s.symbolCols / (s.regionCols + 2);
    const int down = s.symbolRows / (s.regionRows + 2);
    AddRegionFrames(grid, s, across, down);
    AddData(grid, s, across, down);
    return layout;
}

} // namespace

const ModuleLayout& ModuleLayoutFor(int sizeId) {
    // Every size is built on the first call. C++ runs this initialiser once, even when several
    // first callers arrive at the same time.
    static const std::array<ModuleLayout, kSymbolSizeCount> layouts = [] {
        std::array<ModuleLayout, kSymbolSizeCount> all;
        for (int id = 0; id < kSymbolSizeCount; ++id) {
            all[id] = BuildLayout(id);
        }
        return all;
    }();
    // An out-of-range size id falls back to size 0.
    return layouts[sizeId >= 0 && sizeId < kSymbolSizeCount ? sizeId : 0];
}

void FillModules(int sizeId, const std::uint8_t* stream, std::uint8_t* modules) {
    const ModuleLayout& layout = ModuleLayoutFor(sizeId);
    std::copy(layout.fixedModules.begin(), layout.fixedModules.end(), modules);
    const std::uint16_t* place = layout.bitModules.data();
    // bitModules holds eight module indices per codeword, with index 0 the most significant bit.
    // stream must therefore supply data plus error-correction codewords, and modules needs one
    // byte per module.
    const std::size_t codewords = layout.bitModules.size() / 8;
    for (std::size_t k = 0; k < codewords; ++k, place += 8) {
        const unsigned v = stream[k];
        for (int bit = 0; bit < 8; ++bit) {
            modules[place[bit]] = static_cast<std::uint8_t>((v >> (7 - bit)) & 1);
        }
    }
}

} // namespace tilvane2::dmtxencode
