// PNG and BMP read back by libpng, pngcheck and ImageMagick, and decoded.
#include "tilvane2/output/RasterWriters.h"

#include "support/ImageReaders.h"
#include "support/OracleCheck.h"
#include "support/SmallSymbol.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::BytesOf;
using testsupport::Encode;
using testsupport::kBlack;
using testsupport::kWhite;
using testsupport::SizeWord;

// Adds a temporary directory, because the external readers (pngcheck, libpng, ImageMagick) take
// file paths rather than bytes in memory.
struct RasterSymbol : testsupport::SmallSymbol {
    imagereaders::TempDir dir;
};

// Image type 0 is PNG, here at 3 pixels a module. The file must first pass pngcheck, then be read
// by libpng. Its grey pixels must then decode through zxing to the encoded "123456".
TEST_F(RasterSymbol, PngPassesPngcheckAndDecodes) {
    const auto path = dir.File("symbol.png");
    ASSERT_TRUE(imagereaders::WriteFileBytes(path, Raster(0, 3)));
    const imagereaders::CommandResult check = imagereaders::RunPngcheck(path);
    EXPECT_TRUE(check.ok()) << check.output << check.errors;
    const imagereaders::PngFile png = imagereaders::ReadPng(path);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_TRUE(
        testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(png.grey), BytesOf("123456")));
}

// Image type 4 is BMP at 4 pixels a module, so the 10-module symbol is 40 pixels wide. It must
// decode with both zxing and libdmtx.
TEST_F(RasterSymbol, BmpReadByImageMagickDecodes) {
    const auto path = dir.File("symbol.bmp");
    ASSERT_TRUE(imagereaders::WriteFileBytes(path, Raster(4, 4)));
    const imagereaders::Picture picture = imagereaders::ReadWithImageMagick(path);
    ASSERT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(picture.image.width, 40);
    EXPECT_TRUE(testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(picture.image),
                                       BytesOf("123456")));
    // The second argument to the libdmtx oracle matches the symbol's side in modules in both calls
    // here: 10, and 144 below.
    EXPECT_TRUE(testsupport::DecodedAs("libdmtx", oracle::decodeImageWithDmtx(picture.image, 10),
                                       BytesOf("123456")));
}

TEST(RasterLargest, PngOf144x144DecodesWithLibdmtx) {
    // With 1500 ASCII digits and size word 23, the encoder must pick size ID 23, which this test
    // treats as the 144 x 144 symbol.
    const testsupport::Encoded encoded =
        Encode(std::string(1500, '7'), SizeWord(23, testsupport::kSelectorAscii));
    ASSERT_EQ(encoded.result->GetSizeID(), 23);
    std::ostringstream out;
    ASSERT_EQ(tilvane2::WriteSymbolPng(encoded.Pattern(), out, 4, 4, kBlack, kWhite), 0);
    const imagereaders::PngFile png = imagereaders::ReadPng(BytesOf(out.str()));
    ASSERT_TRUE(png.ok()) << png.error;
    // 144 modules of 4 pixels give 576.
    EXPECT_EQ(png.width, 576);
    EXPECT_TRUE(testsupport::DecodedAs("libdmtx", oracle::decodeImageWithDmtx(png.grey, 144),
                                       BytesOf(std::string(1500, '7'))));
}

} // namespace
