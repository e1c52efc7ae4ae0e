/*
 * These tests check the PNG and BMP writers on the fixture's 10 x 10 symbol. Raster(type, module
 * size, colours) returns the written bytes, and WriteSymbolPng and WriteSymbolBmp are called
 * directly where the return code or the printed output matters. The tests cover the PNG chunk
 * order and palette, how pixels map to modules, the fixed BMP colour indexes and bottom-up rows,
 * and the refusal of non-raster types. They also cover module sizes below one, the largest
 * pictures each format allows, and a PNG write into a failed stream.
 */
#include "tilvane2/output/RasterWriters.h"

#include "support/PngReader.h"
#include "support/PrintedOutput.h"
#include "support/SmallSymbol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

namespace {

using testsupport::BytesOf;
using testsupport::kBlack;
using testsupport::kWhite;
using RasterSymbol = testsupport::SmallSymbol;

// Four pixels a module on 10 modules gives 40 x 40. Colour type 3 at 8 bits means one palette
// index per pixel. The time and Author text change from run to run, so only their presence is
// checked.
TEST_F(RasterSymbol, PngHasExactlyTheStatedChunksAndPalette) {
    const imagereaders::PngFile png = imagereaders::ReadPng(BytesOf(Raster(0, 4)));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, 40);
    EXPECT_EQ(png.height, 40);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, 3);
    EXPECT_EQ(png.interlace, 0);
    EXPECT_EQ(png.chunks,
              (std::vector<std::string>{"IHDR", "PLTE", "tIME", "tEXt", "tEXt", "IDAT", "IEND"}));
    // Palette entry 0 holds the dark colour and entry 1 the light one, which the pixel test relies
    // on.
    EXPECT_EQ(png.palette, (std::vector<imagereaders::PngColour>{{0, 0, 0}, {255, 255, 255}}));
    ASSERT_EQ(png.texts.size(), 2u);
    EXPECT_EQ(png.texts[0], (imagereaders::PngText{"Title", "Barcode image PNG"}));
    EXPECT_EQ(png.texts[1].keyword, "Author");
    EXPECT_FALSE(png.texts[1].text.empty());
    EXPECT_TRUE(png.time.has_value());
}

TEST_F(RasterSymbol, PngPixelsAreModuleBlocksOfPaletteIndexes) {
    const imagereaders::PngFile png = imagereaders::ReadPng(BytesOf(Raster(0, 4)));
    ASSERT_TRUE(png.ok()) << png.error;
    ASSERT_EQ(png.paletteIndexes.size(), 40u * 40u);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Pixel (x, y) lies in module row y / 4 and column x / 4. For example, pixel (7, 13)
            // is module row 3, column 1. A dark module gives index 0 and a light module index 1.
            const int expected = pattern->GetModule(y / 4, x / 4) ? 0 : 1;
            ASSERT_EQ(png.paletteIndexes[y * 40 + x], expected) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(RasterSymbol, PngPaletteTakesTheLowTwentyFourBitsOfEachColour) {
    // With and without 0xFF in the top byte, the palette must be the same: 0xFF123456 and
    // 0x00123456 both give 0x12, 0x34, 0x56.
    for (std::uint32_t top : {0x00000000u, 0xFF000000u}) {
        const imagereaders::PngFile png =
            imagereaders::ReadPng(BytesOf(Raster(0, 1, top | 0x123456, top | 0xABCDEF)));
        ASSERT_TRUE(png.ok()) << png.error;
        EXPECT_EQ(png.palette,
                  (std::vector<imagereaders::PngColour>{{0x12, 0x34, 0x56}, {0xAB, 0xCD, 0xEF}}));
        EXPECT_EQ(png.width, 10); // one pixel a module
        EXPECT_EQ(png.height, 10);
    }
}

TEST_F(RasterSymbol, BmpMapsColoursToTheStandardTable) {
    const std::string bmp = Raster(4, 2, 0xFF0000, 0x0000FF);
    // 1078 bytes come before the pixels: a 14-byte file header, a 40-byte info header and 256
    // four-byte palette entries.
    ASSERT_GE(bmp.size(), 1078u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const std::size_t rowSize = 20; // 20 index bytes, already a multiple of 4
    EXPECT_EQ(bmp.size(), 1078u + 20u * rowSize);
    // Rows are stored bottom row first.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Picture row y is file row 19 - y. For example, the top row y = 0 starts at byte 1078
            // + 19 * 20.
            const auto index = static_cast<unsigned char>(bmp[1078 + (19 - y) * rowSize + x]);
            // The BMP writer ignores the given colours when choosing indexes: dark 0xFF0000 must
            // land on index 249 and light 0x0000FF on 252.
            EXPECT_EQ(index, pattern->GetModule(y / 2, x / 2) ? 249 : 252)
                << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(RasterSymbol, OnlyPngAndBmpAreRasterTypes) {
    EXPECT_EQ(Raster(0, 1).substr(1, 3), "PNG");
    EXPECT_EQ(Raster(4, 1).substr(0, 2), "BM");
    // Types 1 to 3 are handled by the vector writer, and the rest are not image types. Each must
    // return kPictureNotMade and write nothing.
    for (int imageType : {1, 2, 3, 5, -1, INT32_MIN}) {
        std::ostringstream out;
        EXPECT_EQ(tilvane2::WriteRasterImage(tilvane2::RasterPaintOptions(4, 4, kBlack, kWhite),
                                             pattern, imageType, out),
                  tilvane2::kPictureNotMade)
            << "image type " << imageType;
        EXPECT_EQ(out.str(), "") << "image type " << imageType;
    }
}

// Every module size below 1, the products that overflow 32 bits among them: PNG is refused
// before any byte, BMP is the white 1 x 1 picture with the one warning of Resize.
TEST_F(RasterSymbol, ModulesBelowOnePixel) {
    const std::int32_t sizes[] = {0,           -3,          -820,        -536870911, -536870912,
                                  -1073741824, -2147483646, -2147483647, INT32_MIN};
    for (const std::int32_t size : sizes) {
        std::ostringstream png;
        std::ostringstream bmp;
        // These start at -1 rather than 0, so a lambda that never assigned could not pass the BMP
        // check of 0.
        std::int32_t pngCode = -1;
        std::int32_t bmpCode = -1;
        const std::string pngPrinted = testsupport::PrintedBy(
            [&] { pngCode = tilvane2::WriteSymbolPng(pattern, png, size, size, kBlack, kWhite); });
        const std::string bmpPrinted = testsupport::PrintedBy(
            [&] { bmpCode = tilvane2::WriteSymbolBmp(pattern, bmp, size, size, kBlack, kWhite); });
        EXPECT_EQ(pngCode, tilvane2::kPictureNotMade) << size;
        EXPECT_EQ(png.str(), "") << size;
        // The PNG writer may print something when it refuses, but no more than kFewLines lines.
        EXPECT_LE(testsupport::LinesIn(pngPrinted), testsupport::kFewLines)
            << size << ": " << pngPrinted;
        EXPECT_EQ(bmpCode, 0) << size;
        // One pixel at one index byte is padded to a 4-byte row, after the 1078-byte header.
        EXPECT_EQ(bmp.str().size(), 1078u + 4u) << size; // 1 x 1 at 8 bits, one padded row
        EXPECT_EQ(static_cast<unsigned char>(bmp.str().at(1078)), 255) << size; // white
        EXPECT_EQ(bmpPrinted, "BmpFile Warning: User attempted to set a non-positive width or "
                              "height.\n                 Size remains unchanged at 1 x 1.\n")
            << size;
    }
}

// One side below 1 is enough for the BMP writer's small picture, whatever the other.
TEST_F(RasterSymbol, BmpWithOneSideBelowOnePixel) {
    // Each pair has one non-positive side. The other side may be huge, even INT32_MAX, and the
    // result is still the 1 x 1 picture.
    for (const auto& [width, height] : {std::pair{4, 0}, std::pair{INT32_MIN, 4},
                                        std::pair{INT32_MAX, -1}, std::pair{-1, 1 << 30}}) {
        std::ostringstream bmp;
        std::int32_t code = -1;
        const std::string printed = testsupport::PrintedBy(
            [&] { code = tilvane2::WriteSymbolBmp(pattern, bmp, width, height, kBlack, kWhite); });
        EXPECT_EQ(code, 0) << width << " x " << height;
        EXPECT_EQ(bmp.str().size(), 1078u + 4u) << width << " x " << height;
        // The two lines are the two-line Resize warning shown above.
        EXPECT_EQ(testsupport::LinesIn(printed), 2) << printed;
    }
}

// kNotTried lets a case skip the PNG call and check only BMP.
enum class Outcome { kMade, kRefused, kNotTried };

struct PictureSize {
    std::int32_t moduleWidth;
    std::int32_t moduleHeight;
    Outcome png;
    Outcome bmp;
};

// ExpectPng reads the size from IHDR instead of decoding. Width sits at byte 16 and height at byte
// 20, after the 8-byte signature and the chunk's length and type. Both are big-endian, as PNG
// stores them.
void ExpectPng(tilvane2::I2DBitPattern* pattern, const PictureSize& c, const std::string& label) {
    std::ostringstream png;
    const std::int32_t code =
        tilvane2::WriteSymbolPng(pattern, png, c.moduleWidth, c.moduleHeight, kBlack, kWhite);
    if (c.png == Outcome::kRefused) {
        EXPECT_EQ(code, tilvane2::kPictureNotMade) << label;
        EXPECT_EQ(png.str().size(), 0u) << label;
        return;
    }
    // The test reader takes smaller pictures; the header and the closing chunk tell enough.
    const std::string bytes = png.str();
    const auto bigEndian = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 24 |
                                          static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                          static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                          static_cast<unsigned char>(bytes[at + 3]));
    };
    EXPECT_EQ(code, 0) << label;
    // 33 bytes is the signature plus the whole IHDR chunk, so offsets 16 to 23 are inside the
    // data.
    ASSERT_GT(bytes.size(), 33u) << label;
    // 10u makes the product unsigned, so 100000 modules compare as 1000000 pixels.
    EXPECT_EQ(bigEndian(16), 10u * c.moduleWidth) << label;
    EXPECT_EQ(bigEndian(20), 10u * c.moduleHeight) << label;
    // The last 12 bytes are IEND's length, type and CRC, so its type starts 8 bytes from the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND") << label;
}

void ExpectBmp(tilvane2::I2DBitPattern* pattern, const PictureSize& c, const std::string& label) {
    std::ostringstream bmp;
    const std::int32_t code =
        tilvane2::WriteSymbolBmp(pattern, bmp, c.moduleWidth, c.moduleHeight, kBlack, kWhite);
    if (c.bmp == Outcome::kRefused) {
        EXPECT_EQ(code, tilvane2::kPictureNotMade) << label;
        EXPECT_EQ(bmp.str().size(), 0u) << label;
        return;
    }
    // Each row is 10 * moduleWidth index bytes, rounded up to a multiple of 4. This is done in 64
    // bits so the largest made cases cannot overflow. For example, width 1 gives 10 bytes, padded
    // to 12.
    const std::uint64_t rowSize = (10ull * c.moduleWidth + 3) / 4 * 4;
    EXPECT_EQ(code, 0) << label;
    // There are 10 * moduleHeight rows after the 1078-byte header. For example, {1, 7000} gives
    // 1078 + 12 * 70000.
    EXPECT_EQ(bmp.str().size(), 1078u + rowSize * 10 * c.moduleHeight) << label;
}

// The 10 x 10 symbol: PNG has the PNG library's bounds of 1000000 a side; BMP holds at most
// 2^28 pixels and 2^20 a side. Each picture made is at most ten million pixels.
TEST_F(RasterSymbol, PictureBounds) {
    using O = Outcome;
    // The cases come in boundary pairs. 100000 is made as PNG and 100001 is refused. For BMP, 10 *
    // 104857 = 1048570 is within 2^20 = 1048576, while 104858 is over it. 16390 * 16390 =
    // 268632100 exceeds 2^28 = 268435456.
    const PictureSize cases[] = {
        {1, 7000, O::kMade, O::kMade},           // 10 x 70000: beyond a side of 65535
        {100000, 1, O::kMade, O::kMade},         // 1000000 x 10
        {100001, 1, O::kRefused, O::kMade},      // 1000010 x 10
        {1, 104857, O::kRefused, O::kMade},      // 10 x 1048570
        {1, 104858, O::kRefused, O::kRefused},   // 10 x 1048580: beyond 2^20 a side
        {1639, 1639, O::kNotTried, O::kRefused}, // 16390 x 16390: beyond 2^28 pixels
        {1 << 20, 1 << 20, O::kRefused, O::kRefused},
        {INT32_MAX, 1, O::kRefused, O::kRefused},
        {INT32_MAX, INT32_MAX, O::kRefused, O::kRefused},
    };
    for (const PictureSize& c : cases) {
        const std::string label =
            std::to_string(c.moduleWidth) + " x " + std::to_string(c.moduleHeight);
        if (c.png != Outcome::kNotTried) {
            ExpectPng(pattern, c, label);
        }
        ExpectBmp(pattern, c, label);
    }
}

TEST_F(RasterSymbol, TallBmpBeyondASideOf65535) {
    std::ostringstream out;
    // 1 x 7000 gives a picture 10 pixels wide and 70000 tall.
    ASSERT_EQ(tilvane2::WriteSymbolBmp(pattern, out, 1, 7000, kBlack, kWhite), 0);
    const std::string bmp = out.str();
    const std::size_t rowSize = 12; // 10 index bytes padded to a multiple of 4
    ASSERT_EQ(bmp.size(), 1078u + 70000u * rowSize);
    const auto field = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at]) |
                                          static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                          static_cast<unsigned char>(bmp[at + 2]) << 16 |
                                          static_cast<unsigned char>(bmp[at + 3]) << 24);
    };
    // The info header's width is at byte 18 and height at byte 22, both little-endian. A positive
    // height means rows are stored bottom first.
    EXPECT_EQ(field(18), 10u);
    EXPECT_EQ(field(22), 70000u);
    // The top module row is the file's last 7000 rows; its top-left module is dark.
    EXPECT_EQ(static_cast<unsigned char>(bmp[bmp.size() - rowSize]), 0);
    // Byte 1078 is the bottom-left pixel, which lies in module row 9, column 0. Here dark is index
    // 0 and light is index 255.
    EXPECT_EQ(static_cast<unsigned char>(bmp[1078]), pattern->GetModule(9, 0) ? 0 : 255);
}

// A failed stream ends a PNG at once; the caller learns of the failure from its stream.
TEST_F(RasterSymbol, PngIntoAFailedStreamStops) {
    std::ostringstream out;
    // The stream is already bad before the call, so the first write fails and the writer must
    // return kPictureNotMade.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(tilvane2::WriteSymbolPng(pattern, out, 4, 4, kBlack, kWhite),
              tilvane2::kPictureNotMade);
}

} // namespace
