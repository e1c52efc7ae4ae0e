// An in-memory picture written as an uncompressed Windows BMP file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace tilvane2 {

// The byte order of a colour-table entry and of a 24- or 32-bit pixel in the file.
struct BmpPixel {
    std::uint8_t Blue;
    std::uint8_t Green;
    std::uint8_t Red;
    std::uint8_t Alpha;
};

// Pixels are set in full colour; at depths 1, 4 and 8 each is written as the index of the
// nearest entry of the standard colour table of that depth. Misuse (an index outside the
// picture, an unsupported depth, ...) is reported as a warning on standard output.
class BmpImage {
public:
    // A 1 x 1 white picture at depth 24, without a colour table.
    BmpImage();

    // Pixel (i, j) is column i, row j; row 0 is the top row. An index outside the picture
    // is clamped to the nearest column or row, with a warning.
    BmpPixel* PixelAt(int i, int j);
    const BmpPixel* PixelAt(int i, int j) const;

    // A new all-white pixel array of the given size; both must be at least 1, else nothing
    // changes (warning, false). Depth and colour table stay.
    bool Resize(int width, int height);
    // Depth 1, 4, 8, 16, 24 or 32; at 1, 4 and 8 the standard colour table is made. Any other
    // value changes nothing (warning, false).
    bool SetDepth(int depth);
    // Refills the colour table with the standard one of the depth; false (warning) at a depth
    // without a colour table.
    bool MakeStandardPalette();
    // The colour-table entry, or white (warning) at a depth without a table or for an index
    // outside it.
    BmpPixel PaletteEntry(int index) const;
    // The lowest index of the table entries nearest to colour in red, green and blue.
    std::uint8_t NearestPaletteIndex(const BmpPixel& colour) const;

    // Each writes row `row` from the buffer's first byte and leaves the bytes after the
    // packed ones untouched; false, writing nothing, when the buffer is too small.
    bool PackRow1(unsigned char* buffer, int bufferSize, int row) const;
    bool PackRow4(unsigned char* buffer, int bufferSize, int row) const;
    bool PackRow8(unsigned char* buffer, int bufferSize, int row) const;
    bool PackRow24(unsigned char* buffer, int bufferSize, int row) const;
    bool PackRow32(unsigned char* buffer, int bufferSize, int row) const;

    // The whole file. The stream's state is left for the caller to examine.
    void WriteBmp(std::ostream& out);

    int Depth() const { return depth_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // One switch for the whole process; on from the start.
    static void SetWarningsEnabled(bool enabled);
    static bool WarningsEnabled();

private:
    using Column = std::vector<BmpPixel>;

    struct Position {
        std::size_t column;
        std::size_t row;
    };
    // (i, j) clamped into the picture, with a warning when it lay outside.
    Position Clamped(int i, int j) const;

    void PackIndices(unsigned char* buffer, int row, int bitsPerPixel) const;
    void PackColours(unsigned char* buffer, int row, int bytesPerPixel) const;
    void Pack16(unsigned char* buffer, int row) const;
    // Packs a row at the current depth into a buffer of a whole row (0 <= row < height).
    void PackRow(unsigned char* buffer, int row) const;
    void WriteColourTable(std::ostream& out) const;

    std::int32_t depth_ = 24;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;
    std::vector<Column> columns_;
    std::vector<BmpPixel> palette_; // empty at depths 16, 24 and 32
};

} // namespace tilvane2
