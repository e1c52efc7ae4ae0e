#include "tilvane2/output/RasterWriters.h"

#include "support/Encoded.h"
#include "support/ImageReaders.h"
#include "support/OracleCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testsupport::Encode;
using testsupport::SizeWord;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::vector<std::uint8_t> BytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct RasterSymbol : ::testing::Test {
    testsupport::Encoded encoded = Encode("123456", SizeWord(0, testsupport::kSelectorAscii));
    tilvane2::I2DBitPattern* pattern = encoded.Pattern();
    imagereaders::TempDir dir;

    std::string Raster(int imageType, int modulePixels, std::uint32_t fore = kBlack,
                       std::uint32_t back = kWhite) {
        std::ostringstream out;
        tilvane2::WriteRasterImage(
            tilvane2::RasterPaintOptions(modulePixels, modulePixels, fore, back), pattern,
            imageType, out);
        return out.str();
    }
};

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
            const int expected = pattern->GetModule(y / 4, x / 4) ? 0 : 1;
            ASSERT_EQ(png.paletteIndexes[y * 40 + x], expected) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(RasterSymbol, PngPaletteTakesTheLowTwentyFourBitsOfEachColour) {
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

TEST_F(RasterSymbol, PngPassesPngcheckAndDecodes) {
    const auto path = dir.File("symbol.png");
    WriteFile(path, Raster(0, 3));
    const imagereaders::CommandResult check = imagereaders::RunPngcheck(path);
    EXPECT_TRUE(check.ok()) << check.output << check.errors;
    const imagereaders::PngFile png = imagereaders::ReadPng(path);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_TRUE(
        testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(png.grey), BytesOf("123456")));
}

TEST_F(RasterSymbol, BmpMapsColoursToTheStandardTable) {
    const std::string bmp = Raster(4, 2, 0xFF0000, 0x0000FF);
    ASSERT_GE(bmp.size(), 1078u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const std::size_t rowSize = 20; // 20 index bytes, already a multiple of 4
    EXPECT_EQ(bmp.size(), 1078u + 20u * rowSize);
    // Rows are stored bottom row first.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const auto index = static_cast<unsigned char>(bmp[1078 + (19 - y) * rowSize + x]);
            EXPECT_EQ(index, pattern->GetModule(y / 2, x / 2) ? 249 : 252)
                << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(RasterSymbol, BmpReadByImageMagickDecodes) {
    const auto path = dir.File("symbol.bmp");
    WriteFile(path, Raster(4, 4));
    const imagereaders::Picture picture = imagereaders::ReadWithImageMagick(path);
    ASSERT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(picture.image.width, 40);
    EXPECT_TRUE(testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(picture.image),
                                       BytesOf("123456")));
    EXPECT_TRUE(testsupport::DecodedAs("libdmtx", oracle::decodeImageWithDmtx(picture.image, 10),
                                       BytesOf("123456")));
}

TEST_F(RasterSymbol, OnlyPngAndBmpAreRasterTypes) {
    EXPECT_EQ(Raster(0, 1).substr(1, 3), "PNG");
    EXPECT_EQ(Raster(4, 1).substr(0, 2), "BM");
    for (int imageType : {1, 2, 3, 5, -1}) {
        EXPECT_EQ(Raster(imageType, 4), "") << "image type " << imageType;
    }
}

TEST_F(RasterSymbol, PngOfModulesBelowOnePixelIsRefusedBeforeAnyByte) {
    for (int size : {0, -3}) {
        std::ostringstream out;
        EXPECT_EQ(tilvane2::WriteSymbolPng(pattern, out, size, size, kBlack, kWhite), 11);
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(RasterSymbol, BmpOfModulesBelowOnePixelIsTheOnePixelPictureWithAWarning) {
    testing::internal::CaptureStdout();
    const std::string bmp = Raster(4, 0);
    const std::string warning = testing::internal::GetCapturedStdout();
    EXPECT_NE(warning.find("non-positive width or height"), std::string::npos);
    EXPECT_EQ(bmp.size(), 1078u + 4u); // 1 x 1 at 8 bits, one padded row
}

TEST_F(RasterSymbol, PicturesOfGigabytesAreRefused) {
    for (int modulePixels : {7000, 1 << 20, 0x7FFFFFFF}) {
        std::ostringstream png;
        EXPECT_EQ(
            tilvane2::WriteSymbolPng(pattern, png, modulePixels, modulePixels, kBlack, kWhite), 11);
        std::ostringstream bmp;
        EXPECT_EQ(tilvane2::WriteSymbolBmp(pattern, bmp, modulePixels, 1, kBlack, kWhite), 11);
        EXPECT_EQ(png.str() + bmp.str(), "") << modulePixels << " pixels a module";
    }
}

TEST(RasterLargest, PngOf144x144DecodesWithLibdmtx) {
    const testsupport::Encoded encoded =
        Encode(std::string(1500, '7'), SizeWord(23, testsupport::kSelectorAscii));
    ASSERT_EQ(encoded.result->GetSizeID(), 23);
    std::ostringstream out;
    ASSERT_EQ(tilvane2::WriteSymbolPng(encoded.Pattern(), out, 4, 4, kBlack, kWhite), 0);
    const imagereaders::PngFile png = imagereaders::ReadPng(BytesOf(out.str()));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, 576);
    EXPECT_TRUE(testsupport::DecodedAs("libdmtx", oracle::decodeImageWithDmtx(png.grey, 144),
                                       BytesOf(std::string(1500, '7'))));
}

} // namespace
