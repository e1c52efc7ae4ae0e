/*
 * These tests draw the 10-module symbol into an enhanced metafile with CreateSymbolMetafile and
 * parse the bytes back with the EMF reading helpers. They check the header frame, the description,
 * the brush colours and the BitBlt destinations that paint the background and the dark modules.
 * Metafile() builds the metafile from one set of paint options, copies out its bytes, then deletes
 * the handle. The last test expects WriteSymbolEmf to stream exactly those bytes.
 */
#include "tilvane2/output/SymbolMetafile.h"

#include "EmfReading.h"
#include "support/Encoded.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using testsupport::Encode;
using testsupport::SizeWord;

namespace header = compat::testing::header;
using compat::testing::EmfRecord;
using compat::testing::RectAt;

// These are the EMF record type numbers for the header, brush creation and BitBlt records.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrCreateBrushIndirect = 39;
constexpr std::uint32_t kEmrBitBlt = 76;

// A filled rectangle as GDI records it: the pattern blit's destination in logical units.
struct Blit {
    std::int32_t x, y, cx, cy;
    bool operator==(const Blit& o) const {
        return x == o.x && y == o.y && cx == o.cx && cy == o.cy;
    }
};

// The record body as words: rclBounds takes words 0-3, the destination words 4-7.
std::vector<Blit> BlitsOf(const std::vector<EmfRecord>& records) {
    std::vector<Blit> blits;
    for (const EmfRecord& r : records) {
        if (r.type == kEmrBitBlt) {
            // The fields are unsigned words. The cast brings back the negative heights and y
            // positions.
            const auto at = [&r](int word) { return static_cast<std::int32_t>(r.fields[word]); };
            blits.push_back({at(4), at(5), at(6), at(7)});
        }
    }
    return blits;
}

struct MetafileSymbol : ::testing::Test {
    testsupport::Encoded encoded = Encode("123456", SizeWord(0, testsupport::kSelectorAscii));
    tilvane2::I2DBitPattern* pattern = encoded.Pattern();

    std::vector<std::uint8_t> Metafile(int moduleSize, int dpi, std::uint32_t fore = 0x000000,
                                       std::uint32_t back = 0xFFFFFF) {
        tilvane2::VectorPaintOptions options(moduleSize, moduleSize, dpi, fore, back);
        HENHMETAFILE metafile = tilvane2::CreateSymbolMetafile(options, pattern);
        EXPECT_NE(metafile, nullptr);
        // A failed creation is already reported by EXPECT_NE. Returning no bytes lets the callers'
        // ASSERTs stop the test.
        if (!metafile) {
            return {};
        }
        // The bytes are taken before DeleteEnhMetaFile, which ends the handle.
        std::vector<std::uint8_t> bytes = compat::testing::BitsOf(metafile);
        DeleteEnhMetaFile(metafile);
        return bytes;
    }
};

TEST_F(MetafileSymbol, FrameBackgroundAndModulesInHundredthsOfAMillimetre) {
    const std::vector<std::uint8_t> bytes = Metafile(51, 600);
    ASSERT_FALSE(bytes.empty());
    const std::vector<EmfRecord> records = compat::testing::ReadRecords(bytes);
    EXPECT_EQ(records.front().type, kEmrHeader);
    EXPECT_EQ(RectAt(bytes, header::kFrame), (RECT{0, 0, 500, 500}));

    // The first blit paints the background over the whole frame. Logical y grows upward here, so
    // row r starts at -r * 50 and extends -50. For example, module row 2, column 3 becomes {150,
    // -100, 50, -50}.
    std::vector<Blit> expected = {{0, 0, 500, -500}};
    for (int r = 0; r < pattern->GetRows(); ++r) {
        for (int c = 0; c < pattern->GetCols(); ++c) {
            if (pattern->GetModule(r, c)) {
                expected.push_back({c * 50, -r * 50, 50, -50});
            }
        }
    }
    EXPECT_EQ(BlitsOf(records), expected);
}

TEST_F(MetafileSymbol, DescriptionNamesApplicationAndTitle) {
    const std::vector<std::uint8_t> bytes = Metafile(51, 600);
    // 88 bytes covers the fixed EMF header, which holds the description's offset and length.
    ASSERT_GE(bytes.size(), 88u);
    // The description is two null-terminated strings plus a final null: 8 + 1 + 10 + 1 + 1 = 21
    // UTF-16 units.
    EXPECT_EQ(compat::testing::DescriptionOf(bytes),
              std::u16string(u"tilvane2\0matrixcode\0\0", 21));
}

TEST_F(MetafileSymbol, BrushesTakeTheColoursInGdiOrder) {
    const std::vector<std::uint8_t> bytes = Metafile(51, 600, 0xFF123456, 0xABCDEF);
    std::vector<std::uint32_t> colours; // after the handle index and the brush style
    for (const EmfRecord& r : compat::testing::ReadRecords(bytes)) {
        if (r.type == kEmrCreateBrushIndirect) {
            // Word 2 is the brush's colour, a GDI COLORREF in 0x00BBGGRR order. So background
            // 0xABCDEF becomes 0xEFCDAB, and foreground 0xFF123456 loses its top byte to give
            // 0x563412. The background brush comes first.
            colours.push_back(r.fields[2]);
        }
    }
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0xEFCDAB, 0x563412}));
}

TEST_F(MetafileSymbol, ModulesBelowOnePixelStillTakeOne) {
    for (int size : {0, -7}) {
        // Module sizes of 0 and -7 are not refused: each module still gets a size and the metafile
        // is still made.
        const std::vector<std::uint8_t> bytes = Metafile(size, 600);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(RectAt(bytes, header::kFrame).right, 40) << size; // 10 modules of 4 hundredths
    }
}

TEST_F(MetafileSymbol, EmfBytesAreTheMetafilesBytes) {
    std::ostringstream out;
    // These are the same options as Metafile(51, 600) with its default colours, so the streamed
    // bytes must match the handle's bytes exactly.
    EXPECT_EQ(tilvane2::WriteSymbolEmf(pattern, out, 51, 51, 600, 0, 0xFFFFFF), 0);
    const std::vector<std::uint8_t> bytes = Metafile(51, 600);
    EXPECT_EQ(out.str(), std::string(bytes.begin(), bytes.end()));
}

} // namespace
