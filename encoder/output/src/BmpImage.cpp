/*
 * Keeps a picture in memory as columns of BGRA pixels and writes it as an uncompressed BMP at 1,
 * 4, 8, 16, 24 or 32 bits a pixel. Resize replaces every pixel with white, and SetDepth picks the
 * depth and its standard palette. WriteBmp lays out the headers, then the colour table or the
 * 16-bit masks, then the rows. At indexed depths each pixel is stored as its nearest palette
 * entry, not its own colour. Out-of-range requests are clamped or ignored, with a warning on
 * standard output that one process-wide flag turns off.
 */
#include "tilvane2/output/BmpImage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>
#include <iostream>
#include <string>

namespace tilvane2 {

namespace {

constexpr BmpPixel kWhite = {255, 255, 255, 0};
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::uint32_t kPixelsPerMetre = 3780;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kRedMask16 = 0xF800;
constexpr std::uint32_t kGreenMask16 = 0x07E0;
constexpr std::uint32_t kBlueMask16 = 0x001F;
// This is above any squared distance between two colours, which is at most 3 * 255 * 255 = 195075.
// So the first palette entry searched always becomes the best so far.
constexpr int kFarDistance = 999999;

// One flag is shared by every BmpImage in the process.
std::atomic<bool> warningsEnabled{true};

// The first line follows "BmpFile Warning: "; the others line up under its text.
void Warn(std::initializer_list<std::string> lines) {
    if (!warningsEnabled) {
        return;
    }
    const char* prefix = "BmpFile Warning: ";
    for (const std::string& line : lines) {
        std::cout << prefix << line << std::endl;
        prefix = "                 ";
    }
}

bool HasColourTable(int depth) {
    return depth == 1 || depth == 4 || depth == 8;
}

bool IsSupportedDepth(int depth) {
    return HasColourTable(depth) || depth == 16 || depth == 24 || depth == 32;
}

BmpPixel Rgb(int red, int green, int blue) {
    return {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
            static_cast<std::uint8_t>(red), 0};
}

// Entry i has the primaries of its bits 0 (red), 1 (green) and 2 (blue) at this level.
BmpPixel PrimaryMix(int i, int level) {
    return Rgb(level * (i & 1), level * ((i >> 1) & 1), level * ((i >> 2) & 1));
}

std::vector<BmpPixel> Palette1() {
    return {Rgb(0, 0, 0), Rgb(255, 255, 255)};
}

// Entries 0 to 7 are the primary mixes at half level and 8 to 15 at full level. Entry 8, which
// would be black a second time, becomes light grey.
std::vector<BmpPixel> Palette4() {
    std::vector<BmpPixel> table(16);
    for (int i = 0; i < 8; ++i) {
        table[i] = PrimaryMix(i, 128);
        table[i + 8] = PrimaryMix(i, 255);
    }
    table[8] = Rgb(192, 192, 192);
    return table;
}

// Index bits 0 to 2 give red in steps of 32, bits 3 to 5 give green in steps of 32, and bits 6 and
// 7 give blue in steps of 64: index 73 is red 32, green 32, blue 64. The first ten and the last
// ten entries are then replaced with fixed colours.
std::vector<BmpPixel> Palette8() {
    std::vector<BmpPixel> table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = Rgb(32 * (i % 8), 32 * ((i / 8) % 8), 64 * (i / 64));
    }
    const std::vector<BmpPixel> low = Palette4();
    std::copy(low.begin(), low.begin() + 8, table.begin());
    table[7] = Rgb(192, 192, 192);
    table[8] = Rgb(192, 220, 192);
    table[9] = Rgb(166, 202, 240);
    table[246] = Rgb(255, 251, 240);
    table[247] = Rgb(160, 160, 164);
    table[248] = Rgb(128, 128, 128);
    table[249] = Rgb(255, 0, 0);
    table[250] = Rgb(0, 255, 0);
    table[251] = Rgb(255, 255, 0);
    table[252] = Rgb(0, 0, 255);
    table[253] = Rgb(255, 0, 255);
    table[254] = Rgb(0, 255, 255);
    table[255] = Rgb(255, 255, 255);
    return table;
}

std::vector<BmpPixel> StandardPalette(int depth) {
    switch (depth) {
    case 1:
        return Palette1();
    case 4:
        return Palette4();
    case 8:
        return Palette8();
    default:
        return {};
    }
}

int SquaredDistance(const BmpPixel& a, const BmpPixel& b) {
    const int red = a.Red - b.Red;
    const int green = a.Green - b.Green;
    const int blue = a.Blue - b.Blue;
    return red * red + green * green + blue * blue;
}

void Put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

// Values that do not fit the 32-bit field are cut to its low bits.
void Put32(unsigned char* at, std::uint64_t value) {
    for (int k = 0; k < 4; ++k) {
        at[k] = static_cast<unsigned char>(value >> (8 * k));
    }
}

struct FileLayout {
    std::uint64_t rowSize;
    std::uint64_t pixelBytes;
    std::uint64_t tableBytes;
};

// Rows are padded to a multiple of 4 bytes: 10 pixels at 1 bit take 2 bytes, padded to 4, and at 8
// bits they take 10 bytes, padded to 12. The table holds 2^depth entries of 4 bytes (1024 bytes at
// 8 bits). Depth 16 has three 4-byte channel masks in its place.
FileLayout LayoutOf(int width, int height, int depth) {
    const std::uint64_t bytesPerRow = (static_cast<std::uint64_t>(width) * depth + 7) / 8;
    const std::uint64_t rowSize = (bytesPerRow + 3) / 4 * 4;
    std::uint64_t tableBytes = 0;
    if (HasColourTable(depth)) {
        tableBytes = 4ull << depth;
    } else if (depth == 16) {
        tableBytes = 12;
    }
    return {rowSize, rowSize * static_cast<std::uint64_t>(height), tableBytes};
}

// The 14-byte file header holds the signature, the file size and the offset of the pixel data, and
// the 40-byte info header follows at byte 14. The height is written as a positive number, which
// makes the rows run bottom to top in the file. 3780 pixels a metre is about 96 dpi.
std::array<unsigned char, kHeaderBytes> Headers(int width, int height, int depth,
                                                const FileLayout& layout) {
    std::array<unsigned char, kHeaderBytes> h{};
    h[0] = 'B';
    h[1] = 'M';
    Put32(&h[2], kHeaderBytes + layout.tableBytes + layout.pixelBytes);
    Put32(&h[10], kHeaderBytes + layout.tableBytes);
    Put32(&h[14], kInfoHeaderBytes);
    Put32(&h[18], static_cast<std::uint32_t>(width));
    Put32(&h[22], static_cast<std::uint32_t>(height));
    Put16(&h[26], 1);
    Put16(&h[28], static_cast<std::uint32_t>(depth));
    Put32(&h[30], depth == 16 ? kBitFields : kUncompressed);
    Put32(&h[34], layout.pixelBytes);
    Put32(&h[38], kPixelsPerMetre);
    Put32(&h[42], kPixelsPerMetre);
    return h; // biClrUsed and biClrImportant stay 0
}

void WriteBytes(std::ostream& out, const unsigned char* bytes, std::uint64_t count) {
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

} // namespace

BmpImage::BmpImage() : columns_(1, Column(1, kWhite)) {}

void BmpImage::SetWarningsEnabled(bool enabled) {
    warningsEnabled = enabled;
}

bool BmpImage::WarningsEnabled() {
    return warningsEnabled;
}

// Any coordinate outside the picture moves to the nearest edge, with a warning. In a 10 x 10
// picture, PixelAt(-3, 5) gives pixel (0, 5).
BmpImage::Position BmpImage::Clamped(int i, int j) const {
    const int column = std::clamp(i, 0, width_ - 1);
    const int row = std::clamp(j, 0, height_ - 1);
    if (column != i || row != j) {
        Warn({"Attempted to access non-existent pixel;",
              "Truncating request to fit in the range [0," + std::to_string(width_ - 1) +
                  "] x [0," + std::to_string(height_ - 1) + "]."});
    }
    return {static_cast<std::size_t>(column), static_cast<std::size_t>(row)};
}

BmpPixel* BmpImage::PixelAt(int i, int j) {
    const Position p = Clamped(i, j);
    return &columns_[p.column][p.row];
}

const BmpPixel* BmpImage::PixelAt(int i, int j) const {
    const Position p = Clamped(i, j);
    return &columns_[p.column][p.row];
}

// The new columns are built before the swap, so if the allocation throws, the old pixels and size
// stay as they were. On success every pixel is white and none of the old ones are kept.
bool BmpImage::Resize(int width, int height) {
    if (width < 1 || height < 1) {
        Warn({"User attempted to set a non-positive width or height.",
              "Size remains unchanged at " + std::to_string(width_) + " x " +
                  std::to_string(height_) + "."});
        return false;
    }
    std::vector<Column> columns(static_cast<std::size_t>(width),
                                Column(static_cast<std::size_t>(height), kWhite));
    columns_.swap(columns);
    width_ = width;
    height_ = height;
    return true;
}

// Replaces the palette with the standard one for the new depth, or an empty one for 16, 24 and 32.
// Pixels are untouched, since they are stored as colours.
bool BmpImage::SetDepth(int depth) {
    if (!IsSupportedDepth(depth)) {
        Warn({"User attempted to set unsupported bit depth " + std::to_string(depth) + ".",
              "Bit depth remains unchanged at " + std::to_string(depth_) + "."});
        return false;
    }
    palette_ = StandardPalette(depth);
    depth_ = depth;
    return true;
}

bool BmpImage::MakeStandardPalette() {
    if (!HasColourTable(depth_)) {
        Warn({"Attempted to create color table at a bit",
              "depth that does not require a color table.", "Ignoring request."});
        return false;
    }
    palette_ = StandardPalette(depth_);
    return true;
}

// Every refusal answers white, so NearestPaletteIndex still gets a colour to measure.
BmpPixel BmpImage::PaletteEntry(int index) const {
    if (!HasColourTable(depth_)) {
        Warn({"Attempted to access color table for a BMP object",
              "that lacks a color table. Ignoring request."});
        return kWhite;
    }
    if (palette_.empty()) {
        Warn({"Requested a color, but the color table", "is not defined. Ignoring request."});
        return kWhite;
    }
    const int entries = 1 << depth_;
    if (index < 0 || index >= entries) {
        Warn(
            {"Requested color number " + std::to_string(index) + " is outside the allowed",
             "range [0," + std::to_string(entries - 1) + "]. Ignoring request to get this color."});
        return kWhite;
    }
    return palette_[static_cast<std::size_t>(index)];
}

// The lowest index wins a tie, since only a strictly smaller distance replaces the best. The
// search stops at the first exact match.
std::uint8_t BmpImage::NearestPaletteIndex(const BmpPixel& colour) const {
    const int candidates = 1 << std::min(depth_, 24);
    int bestIndex = 0;
    int bestDistance = kFarDistance;
    for (int index = 0; index < candidates && bestDistance > 0; ++index) {
        const int distance = SquaredDistance(PaletteEntry(index), colour);
        if (distance < bestDistance) {
            bestIndex = index;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(bestIndex);
}

// Pixels fill each byte from its high bits: at 4 bits, indices 3 and 10 give 0x3A. A last byte
// that is only partly filled is written with its low bits 0.
void BmpImage::PackIndices(unsigned char* buffer, int row, int bitsPerPixel) const {
    const int mask = (1 << bitsPerPixel) - 1;
    int byte = 0;
    int filled = 0;
    // Neighbouring pixels mostly share a colour; the search is done again only when it changes.
    BmpPixel searched = columns_[0][row];
    int found = NearestPaletteIndex(searched) & mask;
    for (int i = 0; i < width_; ++i) {
        const BmpPixel& pixel = columns_[i][row];
        if (SquaredDistance(pixel, searched) != 0) {
            searched = pixel;
            found = NearestPaletteIndex(searched) & mask;
        }
        const int index = found;
        filled += bitsPerPixel;
        byte |= index << (8 - filled);
        if (filled == 8 || i == width_ - 1) {
            *buffer++ = static_cast<unsigned char>(byte);
            byte = 0;
            filled = 0;
        }
    }
}

// Bytes go out as blue, green, red, then alpha; at 3 bytes a pixel, alpha is dropped.
void BmpImage::PackColours(unsigned char* buffer, int row, int bytesPerPixel) const {
    for (int i = 0; i < width_; ++i) {
        const BmpPixel& p = columns_[i][row];
        const unsigned char bytes[] = {p.Blue, p.Green, p.Red, p.Alpha};
        buffer = std::copy(bytes, bytes + bytesPerPixel, buffer);
    }
}

// The 5-6-5 layout puts red in bits 11 to 15, green in 5 to 10 and blue in 0 to 4, matching the
// masks WriteBmp writes after the header. White gives 31 * 2048 + 63 * 32 + 31 = 0xFFFF.
void BmpImage::Pack16(unsigned char* buffer, int row) const {
    for (int i = 0; i < width_; ++i) {
        const BmpPixel& p = columns_[i][row];
        Put16(buffer, (p.Red / 8) * 2048u + (p.Green / 4) * 32u + p.Blue / 8u);
        buffer += 2;
    }
}

void BmpImage::PackRow(unsigned char* buffer, int row) const {
    switch (depth_) {
    case 16:
        Pack16(buffer, row);
        break;
    case 24:
        PackColours(buffer, row, 3);
        break;
    case 32:
        PackColours(buffer, row, 4);
        break;
    default:
        PackIndices(buffer, row, depth_);
        break;
    }
}

// The buffer must hold width_ bits rounded up to bytes, and the 64-bit product keeps 8 *
// bufferSize from overflowing. A row outside the picture is clamped with a warning, not refused.
// The index search uses the image's own depth and palette, as in the other indexed variants.
bool BmpImage::PackRow1(unsigned char* buffer, int bufferSize, int row) const {
    if (buffer == nullptr || width_ > 8 * static_cast<std::int64_t>(bufferSize)) {
        return false;
    }
    PackIndices(buffer, static_cast<int>(Clamped(0, row).row), 1);
    return true;
}

bool BmpImage::PackRow4(unsigned char* buffer, int bufferSize, int row) const {
    if (buffer == nullptr || width_ > 2 * static_cast<std::int64_t>(bufferSize)) {
        return false;
    }
    PackIndices(buffer, static_cast<int>(Clamped(0, row).row), 4);
    return true;
}

bool BmpImage::PackRow8(unsigned char* buffer, int bufferSize, int row) const {
    if (buffer == nullptr || width_ > bufferSize) {
        return false;
    }
    PackIndices(buffer, static_cast<int>(Clamped(0, row).row), 8);
    return true;
}

bool BmpImage::PackRow24(unsigned char* buffer, int bufferSize, int row) const {
    if (buffer == nullptr || 3 * static_cast<std::int64_t>(width_) > bufferSize) {
        return false;
    }
    PackColours(buffer, static_cast<int>(Clamped(0, row).row), 3);
    return true;
}

bool BmpImage::PackRow32(unsigned char* buffer, int bufferSize, int row) const {
    if (buffer == nullptr || 4 * static_cast<std::int64_t>(width_) > bufferSize) {
        return false;
    }
    PackColours(buffer, static_cast<int>(Clamped(0, row).row), 4);
    return true;
}

void BmpImage::WriteColourTable(std::ostream& out) const {
    for (const BmpPixel& entry : palette_) {
        const unsigned char bytes[] = {entry.Blue, entry.Green, entry.Red, entry.Alpha};
        WriteBytes(out, bytes, sizeof bytes);
    }
}

// The standard palette is made first when an indexed depth has none, so the table written has the
// size the headers give. The padded row buffer is filled and written once per row, last row first.
void BmpImage::WriteBmp(std::ostream& out) {
    if (HasColourTable(depth_) && palette_.empty()) {
        MakeStandardPalette();
    }
    const FileLayout layout = LayoutOf(width_, height_, depth_);
    const auto headers = Headers(width_, height_, depth_, layout);
    WriteBytes(out, headers.data(), headers.size());
    if (HasColourTable(depth_)) {
        WriteColourTable(out);
    } else if (depth_ == 16) {
        // Compression 3 in the header calls for these three masks in place of a colour table.
        unsigned char masks[12];
        Put32(masks, kRedMask16);
        Put32(masks + 4, kGreenMask16);
        Put32(masks + 8, kBlueMask16);
        WriteBytes(out, masks, sizeof masks);
    }
    // Packing leaves the bytes after a row's pixels as they are: zero from here on.
    std::vector<unsigned char> buffer(layout.rowSize, 0);
    for (int row = height_ - 1; row >= 0; --row) {
        PackRow(buffer.data(), row);
        WriteBytes(out, buffer.data(), buffer.size());
    }
}

} // namespace tilvane2
