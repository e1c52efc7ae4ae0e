/*
 * Tests BmpImage, an in-memory picture of BmpPixel values that writes BMP files at depths 1, 4, 8,
 * 16, 24 and 32. The groups cover a new and a resized image, and the exact warnings printed on
 * standard output when a request fails. They also cover the standard colour tables, nearest-colour
 * lookup, the row packers, and whole files checked byte by byte through little-endian readers. The
 * warning switch is static, so a test that turns it off turns it back on before asserting.
 */
#include "tilvane2/output/BmpImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using tilvane2::BmpImage;
using tilvane2::BmpPixel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// BmpPixel holds blue, green, red and alpha in that order; alpha starts at 0 here.
BmpPixel Rgb(int red, int green, int blue) {
    return {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
            static_cast<std::uint8_t>(red), 0};
}

// Compares all four channels, alpha included.
bool SameColour(const BmpPixel& a, const BmpPixel& b) {
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue && a.Alpha == b.Alpha;
}

// What f writes to standard output.
template <typename F> std::string StdoutOf(F f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Fails the calling test, without stopping it, if the depth or size is refused.
BmpImage Picture(int depth, int width, int height) {
    BmpImage image;
    EXPECT_TRUE(image.SetDepth(depth));
    EXPECT_TRUE(image.Resize(width, height));
    return image;
}

Bytes FileOf(BmpImage& image) {
    std::ostringstream out;
    image.WriteBmp(out);
    const std::string s = out.str();
    return {s.begin(), s.end()};
}

// Reads little-endian fields as the BMP header stores them. at() stops a test that reads past the
// end of the file.
std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

Bytes Slice(const Bytes& b, std::size_t at, std::size_t count) {
    return {b.begin() + at, b.begin() + at + count};
}

// --- Construction and the warning switch --------------------------------------------------

TEST(BmpImageState, NewImageIsOneWhitePixelAtDepth24) {
    BmpImage image;
    EXPECT_EQ(image.Depth(), 24);
    EXPECT_EQ(image.Width(), 1);
    EXPECT_EQ(image.Height(), 1);
    // PixelAt(column, row) returns a pointer that the test may write through.
    EXPECT_TRUE(SameColour(*image.PixelAt(0, 0), Rgb(255, 255, 255)));
    EXPECT_TRUE(BmpImage::WarningsEnabled());
}

TEST(BmpImageState, ResizeMakesWhitePixelsAndKeepsDepth) {
    BmpImage image = Picture(4, 2, 2);
    *image.PixelAt(1, 1) = Rgb(1, 2, 3);
    ASSERT_TRUE(image.Resize(3, 5));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 5);
    EXPECT_EQ(image.Depth(), 4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 5; ++j) {
            EXPECT_TRUE(SameColour(*image.PixelAt(i, j), Rgb(255, 255, 255))) << i << "," << j;
        }
    }
    // Resizing leaves the depth-4 standard table in place: entry 12 is pure blue.
    EXPECT_TRUE(SameColour(image.PaletteEntry(12), Rgb(0, 0, 255)));
}

TEST(BmpImageState, PixelsAreDistinctPerColumnAndRow) {
    // Writes at (2, 0) and (0, 1) show that columns and rows are not mixed up in storage.
    BmpImage image = Picture(24, 3, 2);
    *image.PixelAt(2, 0) = Rgb(10, 20, 30);
    *image.PixelAt(0, 1) = Rgb(40, 50, 60);
    EXPECT_TRUE(SameColour(*image.PixelAt(2, 0), Rgb(10, 20, 30)));
    EXPECT_TRUE(SameColour(*image.PixelAt(0, 1), Rgb(40, 50, 60)));
    EXPECT_TRUE(SameColour(*image.PixelAt(0, 0), Rgb(255, 255, 255)));
    EXPECT_TRUE(SameColour(*image.PixelAt(2, 1), Rgb(255, 255, 255)));
}

TEST(BmpImageState, WarningSwitchSilencesWarnings) {
    BmpImage image;
    BmpImage::SetWarningsEnabled(false);
    const std::string out = StdoutOf([&] { EXPECT_FALSE(image.SetDepth(2)); });
    // Turned back on before the checks, so a failure cannot leave the static switch off for later
    // tests.
    BmpImage::SetWarningsEnabled(true);
    EXPECT_EQ(out, "");
    // With warnings on, the same request prints.
    EXPECT_NE(StdoutOf([&] { image.SetDepth(2); }), "");
}

// --- Failures: the state that survives and the exact warning ------------------------------

TEST(BmpImageFailure, ResizeToNonPositiveSizeKeepsPicture) {
    BmpImage image = Picture(8, 4, 3);
    *image.PixelAt(3, 2) = Rgb(9, 8, 7);
    // Each refused size leaves the picture at 4 × 3 and reports that size in the second line.
    for (const auto& size : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, -1}}) {
        const std::string out =
            StdoutOf([&] { EXPECT_FALSE(image.Resize(size.first, size.second)); });
        EXPECT_EQ(out, "BmpFile Warning: User attempted to set a non-positive width or height.\n"
                       "                 Size remains unchanged at 4 x 3.\n");
    }
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_TRUE(SameColour(*image.PixelAt(3, 2), Rgb(9, 8, 7)));
}

TEST(BmpImageFailure, UnsupportedDepthKeepsDepthAndTable) {
    BmpImage image = Picture(4, 1, 1);
    // Zero, negative and in-between depths are all refused with the same two-line warning.
    for (int depth : {0, 2, 12, 64, -8}) {
        const std::string out = StdoutOf([&] { EXPECT_FALSE(image.SetDepth(depth)); });
        EXPECT_EQ(out, "BmpFile Warning: User attempted to set unsupported bit depth " +
                           std::to_string(depth) +
                           ".\n"
                           "                 Bit depth remains unchanged at 4.\n");
    }
    EXPECT_EQ(image.Depth(), 4);
    // The depth-4 table is untouched: entry 9 is still pure red, and reading it prints nothing.
    const std::string out =
        StdoutOf([&] { EXPECT_TRUE(SameColour(image.PaletteEntry(9), Rgb(255, 0, 0))); });
    EXPECT_EQ(out, "");
}

TEST(BmpImageFailure, PixelOutsideIsClampedWithWarning) {
    BmpImage image = Picture(24, 10, 10);
    const std::string warning = "BmpFile Warning: Attempted to access non-existent pixel;\n"
                                "                 Truncating request to fit in the range [0,9] x "
                                "[0,9].\n";
    struct Case {
        int i, j, column, row;
    };
    // Each coordinate is clamped on its own: (-1, 3) becomes (0, 3) and (2, 12) becomes (2, 9).
    for (const Case& c :
         {Case{-1, 3, 0, 3}, Case{10, 10, 9, 9}, Case{4, -100, 4, 0}, Case{2, 12, 2, 9}}) {
        BmpPixel* pixel = nullptr;
        EXPECT_EQ(StdoutOf([&] { pixel = image.PixelAt(c.i, c.j); }), warning);
        // Comparing pointers shows the clamped request returns the very same pixel.
        EXPECT_EQ(pixel, image.PixelAt(c.column, c.row)) << c.i << "," << c.j;
    }
    // A corner inside the range prints nothing.
    EXPECT_EQ(StdoutOf([&] { image.PixelAt(9, 0); }), "");
}

TEST(BmpImageFailure, ColourTableAtDepthWithoutOne) {
    BmpImage image;
    // Depth 24 has no colour table, so building one is refused.
    std::string out = StdoutOf([&] { EXPECT_FALSE(image.MakeStandardPalette()); });
    EXPECT_EQ(out, "BmpFile Warning: Attempted to create color table at a bit\n"
                   "                 depth that does not require a color table.\n"
                   "                 Ignoring request.\n");
    // Reading the table at that depth also warns and returns white.
    out = StdoutOf([&] { EXPECT_TRUE(SameColour(image.PaletteEntry(0), Rgb(255, 255, 255))); });
    EXPECT_EQ(out, "BmpFile Warning: Attempted to access color table for a BMP object\n"
                   "                 that lacks a color table. Ignoring request.\n");
}

TEST(BmpImageFailure, ColourIndexOutsideTable) {
    BmpImage image = Picture(4, 1, 1);
    // A 16-entry table refuses 16 and -1 and returns white for both.
    for (int index : {16, -1}) {
        BmpPixel entry{};
        const std::string out = StdoutOf([&] { entry = image.PaletteEntry(index); });
        EXPECT_TRUE(SameColour(entry, Rgb(255, 255, 255)));
        EXPECT_EQ(out, "BmpFile Warning: Requested color number " + std::to_string(index) +
                           " is outside the allowed\n"
                           "                 range [0,15]. Ignoring request to get this "
                           "color.\n");
    }
}

// --- Standard colour tables ---------------------------------------------------------------

TEST(BmpImagePalette, Depth1AndDepth4Tables) {
    BmpImage image = Picture(1, 1, 1);
    EXPECT_TRUE(SameColour(image.PaletteEntry(0), Rgb(0, 0, 0)));
    EXPECT_TRUE(SameColour(image.PaletteEntry(1), Rgb(255, 255, 255)));

    // Indices 0 to 7 mix 0 and 128, index 8 is light grey, and 9 to 15 mix 0 and 255 with white
    // last.
    const BmpPixel depth4[16] = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
        Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(128, 128, 128),
        Rgb(192, 192, 192), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
        Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255)};
    ASSERT_TRUE(image.SetDepth(4));
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(SameColour(image.PaletteEntry(i), depth4[i])) << i;
    }
}

TEST(BmpImagePalette, Depth8TableSteps) {
    BmpImage image = Picture(8, 1, 1);
    struct Entry {
        int index;
        BmpPixel colour;
    };
    // Entries 0 to 6 equal depth-4 entries 0 to 6, and entry 7 is light grey. Entry 248 is mid
    // grey, and 249 to 255 equal depth-4 entries 9 to 15. Entries 10, 155, 164 and 245 sample the
    // colours in between.
    const Entry entries[] = {
        {0, Rgb(0, 0, 0)},         {1, Rgb(128, 0, 0)},       {6, Rgb(0, 128, 128)},
        {7, Rgb(192, 192, 192)},   {8, Rgb(192, 220, 192)},   {9, Rgb(166, 202, 240)},
        {10, Rgb(64, 32, 0)},      {155, Rgb(96, 96, 128)},   {164, Rgb(128, 128, 128)},
        {245, Rgb(160, 192, 192)}, {246, Rgb(255, 251, 240)}, {247, Rgb(160, 160, 164)},
        {248, Rgb(128, 128, 128)}, {249, Rgb(255, 0, 0)},     {250, Rgb(0, 255, 0)},
        {251, Rgb(255, 255, 0)},   {252, Rgb(0, 0, 255)},     {253, Rgb(255, 0, 255)},
        {254, Rgb(0, 255, 255)},   {255, Rgb(255, 255, 255)},
    };
    for (const Entry& e : entries) {
        EXPECT_TRUE(SameColour(image.PaletteEntry(e.index), e.colour)) << e.index;
    }
}

TEST(BmpImagePalette, MakeStandardPaletteAtTableDepths) {
    for (int depth : {1, 4, 8}) {
        BmpImage image = Picture(depth, 1, 1);
        EXPECT_EQ(StdoutOf([&] { EXPECT_TRUE(image.MakeStandardPalette()); }), "");
        // The last entry of each table, index 2^depth − 1, is white: 1, 15 and 255.
        EXPECT_TRUE(SameColour(image.PaletteEntry((1 << depth) - 1), Rgb(255, 255, 255)));
    }
}

struct NearestCase {
    int depth;
    BmpPixel colour;
    int index;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << "depth " << c.depth << " (" << int(c.colour.Red) << "," << int(c.colour.Green) << ","
        << int(c.colour.Blue) << ")";
}

class BmpImageNearest : public testing::TestWithParam<NearestCase> {};

// Mid grey appears at both 164 and 248 and resolves to 164, the lower index.
TEST_P(BmpImageNearest, PicksLowestNearestEntry) {
    const BmpImage image = Picture(GetParam().depth, 1, 1);
    EXPECT_EQ(image.NearestPaletteIndex(GetParam().colour), GetParam().index);
}

// Squared channel differences explain the cases. For (40, 0, 0) they are 40² = 1600 to black and
// 24² + 32² = 1600 to entry 10, so the tie goes to 0. At depth 1, 127 grey is 3·127² = 48387 from
// black and 3·128² = 49152 from white, and 128 grey is the other way round.
INSTANTIATE_TEST_SUITE_P(
    Tables, BmpImageNearest,
    testing::Values(NearestCase{8, Rgb(0, 0, 0), 0}, NearestCase{8, Rgb(255, 255, 255), 255},
                    NearestCase{8, Rgb(255, 0, 0), 249}, NearestCase{8, Rgb(0, 0, 255), 252},
                    NearestCase{8, Rgb(128, 128, 128), 164}, NearestCase{8, Rgb(192, 192, 192), 7},
                    NearestCase{8, Rgb(100, 100, 100), 155},
                    NearestCase{8, Rgb(40, 0, 0), 0}, // ties with entry 10 (64, 32, 0)
                    NearestCase{4, Rgb(255, 255, 255), 15}, NearestCase{4, Rgb(192, 192, 192), 8},
                    NearestCase{4, Rgb(200, 10, 10), 9}, NearestCase{1, Rgb(127, 127, 127), 0},
                    NearestCase{1, Rgb(128, 128, 128), 1}));

TEST(BmpImageNearestRule, AlphaTakesNoPart) {
    const BmpImage image = Picture(8, 1, 1);
    BmpPixel red = Rgb(255, 0, 0);
    red.Alpha = 200;
    // Alpha 200 leaves red at 249, so only the three colour channels are compared.
    EXPECT_EQ(image.NearestPaletteIndex(red), 249);
}

// --- Row packers ---------------------------------------------------------------------------

class BmpImagePack : public testing::Test {
protected:
    // Dark where the column number is in darkColumns, white elsewhere; row 1 only.
    static BmpImage Row(int depth, int width, std::initializer_list<int> darkColumns) {
        // Two rows, so packing row 1 shows that the row argument selects the row.
        BmpImage image = Picture(depth, width, 2);
        for (int i : darkColumns) {
            *image.PixelAt(i, 1) = Rgb(0, 0, 0);
        }
        return image;
    }
    // 0xAA marks bytes a packer must not touch.
    Bytes buffer = Bytes(8, 0xAA);
};

TEST_F(BmpImagePack, Depth1LeftmostPixelInBit7) {
    const BmpImage image = Row(1, 10, {0, 3, 9});
    // Ten pixels need two bytes. A size of 2 leaves the other six bytes untouched, and the last
    // byte's unused bits are 0.
    ASSERT_TRUE(image.PackRow1(buffer.data(), 2, 1));
    // White is 1: 0110 1111, then pixel 8 white (bit 7), pixel 9 dark, low bits 0.
    EXPECT_EQ(buffer, (Bytes{0x6F, 0x80, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST_F(BmpImagePack, Depth4FirstPixelInHighNibble) {
    const BmpImage image = Row(4, 3, {1});
    ASSERT_TRUE(image.PackRow4(buffer.data(), 2, 1));
    // White is index 15 and black is 0, so pixels F, 0, F fill two bytes and the missing fourth
    // nibble is 0.
    EXPECT_EQ(buffer, (Bytes{0xF0, 0xF0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST_F(BmpImagePack, Depth8OneIndexPerByte) {
    BmpImage image = Row(8, 3, {2});
    *image.PixelAt(0, 1) = Rgb(255, 0, 0);
    ASSERT_TRUE(image.PackRow8(buffer.data(), 3, 1));
    // 249, 255 and 0 match the nearest-colour indices for red, white and black above.
    EXPECT_EQ(buffer, (Bytes{249, 255, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST_F(BmpImagePack, Depth24And32InBlueGreenRedAlphaOrder) {
    BmpImage image = Picture(24, 2, 1);
    BmpPixel colour = Rgb(1, 2, 3);
    colour.Alpha = 4;
    *image.PixelAt(0, 0) = colour;
    ASSERT_TRUE(image.PackRow24(buffer.data(), 6, 0));
    // Pixel order is blue, green, red. The default white pixel has alpha 0, which is written only
    // at depth 32.
    EXPECT_EQ(buffer, (Bytes{3, 2, 1, 255, 255, 255, 0xAA, 0xAA}));
    ASSERT_TRUE(image.SetDepth(32));
    ASSERT_TRUE(image.PackRow32(buffer.data(), 8, 0));
    EXPECT_EQ(buffer, (Bytes{3, 2, 1, 4, 255, 255, 255, 0}));
}

TEST_F(BmpImagePack, TooSmallBufferIsLeftUntouched) {
    struct Case {
        int depth;
        int width;
        // enough is the unpadded byte count of one row: 17/8 rounded up is 3, 5/2 rounded up is 3,
        // then 7, 2·3 and 2·4.
        int enough;
        bool (BmpImage::*pack)(unsigned char*, int, int) const;
    };
    const Case cases[] = {{1, 17, 3, &BmpImage::PackRow1},
                          {4, 5, 3, &BmpImage::PackRow4},
                          {8, 7, 7, &BmpImage::PackRow8},
                          {24, 2, 6, &BmpImage::PackRow24},
                          {32, 2, 8, &BmpImage::PackRow32}};
    for (const Case& c : cases) {
        const BmpImage image = Picture(c.depth, c.width, 1);
        Bytes small(8, 0xAA);
        // One byte short or a negative size is refused before anything is written.
        EXPECT_FALSE((image.*c.pack)(small.data(), c.enough - 1, 0)) << c.depth;
        EXPECT_FALSE((image.*c.pack)(small.data(), -1, 0)) << c.depth;
        EXPECT_EQ(small, Bytes(8, 0xAA)) << c.depth;
        EXPECT_TRUE((image.*c.pack)(small.data(), c.enough, 0)) << c.depth;
    }
}

// --- Whole files ---------------------------------------------------------------------------

TEST(BmpImageFile, Depth8WhitePictureOfThreeByTwo) {
    BmpImage image = Picture(8, 3, 2);
    const Bytes file = FileOf(image);
    // A 14-byte file header, a 40-byte info header, 256 four-byte entries and two rows of 3 bytes
    // padded to 4: 54 + 1024 + 8.
    ASSERT_EQ(file.size(), 1086u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), 1086u);
    EXPECT_EQ(Le32(file, 6), 0u);
    EXPECT_EQ(Le32(file, 10), 1078u);
    EXPECT_EQ(Le32(file, 14), 40u);
    EXPECT_EQ(Le32(file, 18), 3u);
    // A positive height stores rows bottom first.
    EXPECT_EQ(Le32(file, 22), 2u);
    EXPECT_EQ(Le16(file, 26), 1u);
    EXPECT_EQ(Le16(file, 28), 8u);
    EXPECT_EQ(Le32(file, 30), 0u);
    EXPECT_EQ(Le32(file, 34), 8u);
    // 3780 pixels per metre, about 96 per inch, in both directions.
    EXPECT_EQ(Le32(file, 38), 3780u);
    EXPECT_EQ(Le32(file, 42), 3780u);
    // Colours used and colours important are 0, meaning the full table.
    EXPECT_EQ(Le32(file, 46), 0u);
    EXPECT_EQ(Le32(file, 50), 0u);
    for (int i = 0; i < 256; ++i) {
        const BmpPixel e = image.PaletteEntry(i);
        // The table is written blue, green, red, alpha, the same order BmpPixel keeps.
        EXPECT_EQ(Slice(file, 54 + 4 * i, 4), (Bytes{e.Blue, e.Green, e.Red, e.Alpha})) << i;
    }
    // Each white row is index 255 three times plus one zero pad byte.
    EXPECT_EQ(Slice(file, 1078, 8), (Bytes{255, 255, 255, 0, 255, 255, 255, 0}));
}

// offBits is 54 plus the table or masks; rowSize is one row padded to a multiple of 4 bytes.
struct LayoutCase {
    int depth;
    int width;
    std::uint32_t offBits;
    std::uint32_t rowSize;
    std::uint32_t compression;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "depth " << c.depth << " width " << c.width;
}

class BmpImageLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(BmpImageLayout, SizesAndOffsets) {
    const LayoutCase& c = GetParam();
    const int height = 3;
    BmpImage image = Picture(c.depth, c.width, height);
    const Bytes file = FileOf(image);
    const std::uint32_t pixelBytes = c.rowSize * height;
    EXPECT_EQ(file.size(), c.offBits + pixelBytes);
    EXPECT_EQ(Le32(file, 2), c.offBits + pixelBytes);
    EXPECT_EQ(Le32(file, 10), c.offBits);
    EXPECT_EQ(Le16(file, 28), static_cast<std::uint32_t>(c.depth));
    EXPECT_EQ(Le32(file, 30), c.compression);
    EXPECT_EQ(Le32(file, 34), pixelBytes);
}

// Depth 1 at width 33 needs 5 bytes, padded to 8. Depth 16 adds three 4-byte masks, giving 66, and
// uses compression 3. Depth 4 adds 16 entries, giving 118.
INSTANTIATE_TEST_SUITE_P(Depths, BmpImageLayout,
                         testing::Values(LayoutCase{1, 10, 62, 4, 0}, LayoutCase{1, 32, 62, 4, 0},
                                         LayoutCase{1, 33, 62, 8, 0}, LayoutCase{4, 9, 118, 8, 0},
                                         LayoutCase{8, 4, 1078, 4, 0}, LayoutCase{16, 3, 66, 8, 3},
                                         LayoutCase{16, 2, 66, 4, 3}, LayoutCase{24, 3, 54, 12, 0},
                                         LayoutCase{24, 4, 54, 12, 0},
                                         LayoutCase{32, 3, 54, 12, 0}));

TEST(BmpImageFile, RowsAreWrittenBottomFirstWithZeroPadding) {
    BmpImage image = Picture(1, 10, 2);
    for (int i = 0; i < 10; ++i) {
        *image.PixelAt(i, 0) = Rgb(0, 0, 0); // the top row dark
    }
    *image.PixelAt(9, 1) = Rgb(0, 0, 0);
    const Bytes file = FileOf(image);
    ASSERT_EQ(file.size(), 62u + 8u);
    // The table holds black then white, so black is index 0.
    EXPECT_EQ(Slice(file, 54, 8), (Bytes{0, 0, 0, 0, 255, 255, 255, 0}));
    // Pixels 0 to 7 are white and give 0xFF. Pixel 8 white and pixel 9 dark give 0x80, and two
    // zero bytes pad the row to 4.
    EXPECT_EQ(Slice(file, 62, 4), (Bytes{0xFF, 0x80, 0, 0})); // bottom row: only pixel 9 dark
    // The dark top row comes last.
    EXPECT_EQ(Slice(file, 66, 4), (Bytes{0x00, 0x00, 0, 0}));
}

TEST(BmpImageFile, Depth24RowsOfPixelsAndPadding) {
    BmpImage image = Picture(24, 3, 2);
    *image.PixelAt(0, 1) = Rgb(10, 20, 30);
    const Bytes file = FileOf(image);
    ASSERT_EQ(file.size(), 54u + 24u);
    // Row 1 comes first: 9 bytes of pixels in blue, green, red order and 3 zero pad bytes.
    EXPECT_EQ(Slice(file, 54, 12), (Bytes{30, 20, 10, 255, 255, 255, 255, 255, 255, 0, 0, 0}));
    EXPECT_EQ(Slice(file, 66, 12), (Bytes{255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0}));
}

TEST(BmpImageFile, Depth16MasksAndFiveSixFiveWords) {
    BmpImage image = Picture(16, 3, 1);
    *image.PixelAt(0, 0) = Rgb(255, 0, 0);
    *image.PixelAt(1, 0) = Rgb(0, 255, 0);
    *image.PixelAt(2, 0) = Rgb(17, 13, 250); // 2, 3, 31
    const Bytes file = FileOf(image);
    ASSERT_EQ(file.size(), 66u + 8u);
    // Masks for red, green and blue follow the 54 header bytes, which is why the pixels start at
    // 66.
    EXPECT_EQ(Le32(file, 54), 0xF800u);
    EXPECT_EQ(Le32(file, 58), 0x07E0u);
    EXPECT_EQ(Le32(file, 62), 0x001Fu);
    EXPECT_EQ(Le16(file, 66), 0xF800u);
    EXPECT_EQ(Le16(file, 68), 0x07E0u);
    // Channels are cut to 5, 6 and 5 bits: 17 >> 3 = 2, 13 >> 2 = 3 and 250 >> 3 = 31.
    EXPECT_EQ(Le16(file, 70), 2u * 2048 + 3u * 32 + 31u);
    // Three 2-byte pixels are padded with one zero word.
    EXPECT_EQ(Le16(file, 72), 0u);
}

TEST(BmpImageFile, Depth32KeepsAlpha) {
    BmpImage image = Picture(32, 1, 1);
    BmpPixel colour = Rgb(1, 2, 3);
    colour.Alpha = 77;
    *image.PixelAt(0, 0) = colour;
    const Bytes file = FileOf(image);
    ASSERT_EQ(file.size(), 58u);
    // Four bytes per pixel need no padding, and alpha is written as stored.
    EXPECT_EQ(Slice(file, 54, 4), (Bytes{3, 2, 1, 77}));
}

TEST(BmpImageFile, WritingIssuesNoWarning) {
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        BmpImage image = Picture(depth, 5, 3);
        // No depth prints anything while writing.
        EXPECT_EQ(StdoutOf([&] { FileOf(image); }), "") << depth;
    }
}

} // namespace
