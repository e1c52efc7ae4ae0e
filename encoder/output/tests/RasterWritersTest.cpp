#include "tilvane2/output/RasterWriters.h"

#include "support/PngReader.h"
#include "support/SmallSymbol.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::BytesOf;
using testsupport::kBlack;
using testsupport::kWhite;
using RasterSymbol = testsupport::SmallSymbol;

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

} // namespace
