/*
 * Lays codeword bits onto the frameless data area by diagonal sweeps. Each cell gets 0 if
 * untouched, 1 if it is a fixed dark corner, or else codeword number times 8 plus bit. PlaceUtah
 * places the usual eight-module shapes, and one of four corner shapes is inserted at certain edge
 * positions.
 */
#include "tilvane2/dmtxencode/Placement.h"

#include <algorithm>

namespace tilvane2::dmtxencode {

namespace {

struct Mapping {
    int* cells;
    int rows;
    int cols;

    int& At(int row, int col) { return cells[row * cols + col]; }

    // Places one bit; positions outside the matrix wrap round as the standard lays down.
    // standardBit counts 1 (most significant) to 8 (least significant).
    void Module(int row, int col, int codeword, int standardBit) {
        // A row above the top moves to the bottom with a column shift of 4 - ((rows + 4) % 8). For
        // 10 rows that is 4 - 6 = -2.
        if (row < 0) {
            row += rows;
            col += 4 - ((rows + 4) % 8);
        }
        if (col < 0) {
            col += cols;
            row += 4 - ((cols + 4) % 8);
        }
        // Bit 1 stores codeword * 8 + 7 and bit 8 stores codeword * 8, so codeword 1 spans 8 to
        // 15, above the 0 and 1 markers.
        At(row, col) = codeword * 8 + (8 - standardBit);
    }
};

struct Offset {
    int row;
    int col;
};

void PlaceUtah(Mapping& m, int row, int col, int codeword) {
    // Bit 8, the least significant, sits at (row, col) itself; the others fill the two rows above
    // and the two columns to its left.
    static constexpr Offset kShape[8] = {{-2, -2}, {-2, -1}, {-1, -2}, {-1, -1},
                                         {-1, 0},  {0, -2},  {0, -1},  {0, 0}};
    for (int bit = 0; bit < 8; ++bit) {
        m.Module(row + kShape[bit].row, col + kShape[bit].col, codeword, bit + 1);
    }
}

// The corner shapes name their modules from the matrix's edges: a negative coordinate counts
// back from the last row or column (-1 being the last).
void PlaceCornerShape(Mapping& m, const Offset (&shape)[8], int codeword) {
    for (int bit = 0; bit < 8; ++bit) {
        const int row = shape[bit].row < 0 ? m.rows + shape[bit].row : shape[bit].row;
        const int col = shape[bit].col < 0 ? m.cols + shape[bit].col : shape[bit].col;
        m.Module(row, col, codeword, bit + 1);
    }
}

void PlaceCorner1(Mapping& m, int codeword) {
    static constexpr Offset kShape[8] = {{-1, 0}, {-1, 1}, {-1, 2}, {0, -2},
                                         {0, -1}, {1, -1}, {2, -1}, {3, -1}};
    PlaceCornerShape(m, kShape, codeword);
}

void PlaceCorner2(Mapping& m, int codeword) {
    static constexpr Offset kShape[8] = {{-3, 0}, {-2, 0}, {-1, 0}, {0, -4},
                                         {0, -3}, {0, -2}, {0, -1}, {1, -1}};
    PlaceCornerShape(m, kShape, codeword);
}

void PlaceCorner3(Mapping& m, int codeword) {
    static constexpr Offset kShape[8] = {{-3, 0}, {-2, 0}, {-1, 0}, {0, -2},
                                         {0, -1}, {1, -1}, {2, -1}, {3, -1}};
    PlaceCornerShape(m, kShape, codeword);
}

void PlaceCorner4(Mapping& m, int codeword) {
    static constexpr Offset kShape[8] = {{-1, 0}, {-1, -1}, {0, -3}, {0, -2},
                                         {0, -1}, {1, -3},  {1, -2}, {1, -1}};
    PlaceCornerShape(m, kShape, codeword);
}

} // namespace

void PlaceModules(int* cells, int rows, int cols) {
    Mapping m{cells, rows, cols};
    std::fill(cells, cells + rows * cols, 0);
    int codeword = 1;
    int row = 4;
    int col = 0;
    do {
        // A corner shape is checked only where a sweep is about to start, and which one applies
        // depends on rows and on cols mod 4 or 8.
        if (row == rows && col == 0) {
            PlaceCorner1(m, codeword++);
        }
        if (row == rows - 2 && col == 0 && cols % 4 != 0) {
            PlaceCorner2(m, codeword++);
        }
        if (row == rows - 2 && col == 0 && cols % 8 == 4) {
            PlaceCorner3(m, codeword++);
        }
        if (row == rows + 4 && col == 2 && cols % 8 == 0) {
            PlaceCorner4(m, codeword++);
        }
        // Sweep up and to the right...
        do {
            // Start points outside the grid are skipped, and cells already written by a wrapped
            // shape are not placed again.
            if (row < rows && col >= 0 && m.At(row, col) == 0) {
                PlaceUtah(m, row, col, codeword++);
            }
            row -= 2;
            col += 2;
        } while (row >= 0 && col < cols);
        row += 1;
        col += 3;
        // ...then down and to the left.
        do {
            if (row >= 0 && col < cols && m.At(row, col) == 0) {
                PlaceUtah(m, row, col, codeword++);
            }
            row += 2;
            col -= 2;
        } while (row < rows && col >= 0);
        row += 3;
        col += 1;
    } while (row < rows || col < cols);

    // If the sweep leaves the bottom-right cell empty, it and its diagonal neighbour become fixed
    // dark, and the other two cells of that 2x2 block stay light.
    if (m.At(rows - 1, cols - 1) == 0) {
        m.At(rows - 1, cols - 1) = 1;
        m.At(rows - 2, cols - 2) = 1;
    }
}

} // namespace tilvane2::dmtxencode
