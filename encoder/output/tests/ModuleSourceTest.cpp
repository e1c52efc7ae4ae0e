// The writers read the byte matrix of a symbol as they read its bit pattern, so both kinds of
// caller get the same bytes from the one writer of each format.
#include "support/PngReader.h"
#include "support/SmallSymbol.h"
#include "tilvane2/output/ModuleMatrix.h"
#include "tilvane2/output/SymbolMetafile.h"

namespace {

using testsupport::kBlack;
using testsupport::kWhite;

struct ModuleSourceTest : testsupport::SmallSymbol {
    const tilvane2::ModuleMatrix matrix = tilvane2::ReadModuleMatrix(encoded.result.get());
};

TEST_F(ModuleSourceTest, MatrixHoldsThePatternsModules) {
    ASSERT_EQ(pattern->GetRows(), matrix.rows);
    ASSERT_EQ(pattern->GetCols(), matrix.cols);
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
            EXPECT_EQ(pattern->GetModule(r, c) ? 1 : 0, matrix.modules[r * matrix.cols + c]);
        }
    }
}

// Only bit 0 of a matrix byte counts.
TEST_F(ModuleSourceTest, OnlyBitZeroMarksADarkModule) {
    const unsigned char bytes[] = {1, 2, 3, 0xFE, 0xFF, 0};
    const tilvane2::ModuleSource source(bytes, 2, 3);
    EXPECT_EQ(2, source.GetRows());
    EXPECT_EQ(3, source.GetCols());
    const bool expected[] = {true, false, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i], source.GetModule(i / 3, i % 3)) << i;
    }
}

TEST_F(ModuleSourceTest, EveryWriterGivesTheSameBytes) {
    for (int imageType : {0, 4}) {
        const tilvane2::RasterPaintOptions options(3, 2, 0xFF0000, kWhite);
        std::ostringstream fromPattern, fromMatrix;
        EXPECT_EQ(0, tilvane2::WriteRasterImage(options, pattern, imageType, fromPattern));
        EXPECT_EQ(0, tilvane2::WriteRasterImage(options, matrix.Source(), imageType, fromMatrix));
        // PNG's tIME may differ by the second between the two; the rest may not.
        EXPECT_EQ(imagereaders::WithoutPngChunks(testsupport::BytesOf(fromPattern.str()), "tIME"),
                  imagereaders::WithoutPngChunks(testsupport::BytesOf(fromMatrix.str()), "tIME"))
            << imageType;
    }
    for (int imageType : {1, 2, 3}) {
        const tilvane2::VectorPaintOptions options(51, 51, 600, 0xFF0000, kBlack);
        std::ostringstream fromPattern, fromMatrix;
        EXPECT_EQ(0, tilvane2::WriteVectorImage(options, pattern, imageType, fromPattern));
        EXPECT_EQ(0, tilvane2::WriteVectorImage(options, matrix.Source(), imageType, fromMatrix));
        EXPECT_EQ(fromPattern.str(), fromMatrix.str()) << imageType;
    }
}

} // namespace
