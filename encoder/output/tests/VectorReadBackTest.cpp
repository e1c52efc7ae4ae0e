// SVG rendered by rsvg-convert, EPS by ghostscript and EMF by emf2svg, at the snapped module
// size, and decoded.
#include "tilvane2/output/VectorWriters.h"

#include "support/ImageReaders.h"
#include "support/OracleCheck.h"
#include "support/SmallSymbol.h"

#include <gtest/gtest.h>

namespace {

using testsupport::SmallSymbol;

// At 254 dpi one pixel is a tenth of a millimetre: the 0.5 mm modules are 5 pixels.
TEST_F(SmallSymbol, SvgRenderedByRsvgHasTheSnappedModulesAndDecodes) {
    imagereaders::TempDir dir;
    ASSERT_TRUE(
        imagereaders::WriteFileBytes(dir.File("symbol.svg"), Vector(tilvane2::kImageSvg, 51, 600)));
    const imagereaders::Picture picture = imagereaders::RenderSvg(dir.File("symbol.svg"), 254);
    ASSERT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(picture.image.width, 50);
    EXPECT_EQ(picture.image.height, 50);
    EXPECT_EQ(imagereaders::SampleModules(picture.image, 10, 10).modules,
              testsupport::ModulesOf(pattern).modules);
    EXPECT_TRUE(testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(picture.image), data));
}

// The bounding box is whole points, so the page is a little larger than the symbol, which
// sits in its bottom-left corner.
TEST_F(SmallSymbol, EpsRenderedByGhostscriptHasTheSnappedModulesAndDecodes) {
    imagereaders::TempDir dir;
    ASSERT_TRUE(
        imagereaders::WriteFileBytes(dir.File("symbol.eps"), Vector(tilvane2::kImageEps, 51, 600)));
    const imagereaders::Picture picture = imagereaders::RenderEps(dir.File("symbol.eps"), 254);
    ASSERT_TRUE(picture.ok()) << picture.error;
    const int offsetY = picture.image.height - 50;
    ASSERT_GE(offsetY, 0);
    imagereaders::GreyImage symbolOnly{50, 50, {}};
    for (int y = 0; y < 50; ++y) {
        const auto* row = picture.image.pixels.data() + (offsetY + y) * picture.image.width;
        symbolOnly.pixels.insert(symbolOnly.pixels.end(), row, row + 50);
    }
    EXPECT_EQ(imagereaders::SampleModules(symbolOnly, 10, 10).modules,
              testsupport::ModulesOf(pattern).modules);
    EXPECT_TRUE(testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(picture.image), data));
}

TEST_F(SmallSymbol, EmfConvertedByEmf2svgHasTheModulesAndDecodes) {
    imagereaders::TempDir dir;
    ASSERT_TRUE(
        imagereaders::WriteFileBytes(dir.File("symbol.emf"), Vector(tilvane2::kImageEmf, 51, 600)));
    const imagereaders::Picture picture = imagereaders::RenderEmf(dir.File("symbol.emf"), 200);
    ASSERT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(imagereaders::SampleModules(picture.image, 10, 10).modules,
              testsupport::ModulesOf(pattern).modules);
    EXPECT_TRUE(testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(picture.image), data));
}

} // namespace
