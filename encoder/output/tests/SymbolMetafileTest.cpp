#include "tilvane2/output/SymbolMetafile.h"

#include "support/Encoded.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace {

using testsupport::Encode;
using testsupport::SizeWord;

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrCreateBrushIndirect = 39;
constexpr std::uint32_t kEmrBitBlt = 76;

std::int32_t Int32At(const std::vector<BYTE>& bytes, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

struct Record {
    std::uint32_t type;
    std::size_t offset;
};

std::vector<Record> RecordsOf(const std::vector<BYTE>& bytes) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        const auto size = static_cast<std::uint32_t>(Int32At(bytes, at + 4));
        records.push_back({static_cast<std::uint32_t>(Int32At(bytes, at)), at});
        if (size < 8) {
            break;
        }
        at += size;
    }
    return records;
}

std::vector<BYTE> BytesOf(HENHMETAFILE metafile) {
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// A filled rectangle as GDI records it: the pattern blit's destination in logical units.
struct Blit {
    std::int32_t x, y, cx, cy;
    bool operator==(const Blit& o) const {
        return x == o.x && y == o.y && cx == o.cx && cy == o.cy;
    }
};

std::vector<Blit> BlitsOf(const std::vector<BYTE>& bytes) {
    std::vector<Blit> blits;
    for (const Record& r : RecordsOf(bytes)) {
        if (r.type == kEmrBitBlt) {
            blits.push_back({Int32At(bytes, r.offset + 24), Int32At(bytes, r.offset + 28),
                             Int32At(bytes, r.offset + 32), Int32At(bytes, r.offset + 36)});
        }
    }
    return blits;
}

struct MetafileSymbol : ::testing::Test {
    testsupport::Encoded encoded = Encode("123456", SizeWord(0, testsupport::kSelectorAscii));
    tilvane2::I2DBitPattern* pattern = encoded.Pattern();

    std::vector<BYTE> Metafile(int moduleSize, int dpi, std::uint32_t fore = 0x000000,
                               std::uint32_t back = 0xFFFFFF) {
        tilvane2::VectorPaintOptions options(moduleSize, moduleSize, dpi, fore, back);
        HENHMETAFILE metafile = tilvane2::CreateSymbolMetafile(options, pattern);
        EXPECT_NE(metafile, nullptr);
        return metafile ? BytesOf(metafile) : std::vector<BYTE>{};
    }
};

TEST_F(MetafileSymbol, FrameBackgroundAndModulesInHundredthsOfAMillimetre) {
    const std::vector<BYTE> bytes = Metafile(51, 600);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RecordsOf(bytes).front().type, kEmrHeader);
    EXPECT_EQ(Int32At(bytes, 24), 0);   // frame left
    EXPECT_EQ(Int32At(bytes, 28), 0);   // top
    EXPECT_EQ(Int32At(bytes, 32), 500); // right
    EXPECT_EQ(Int32At(bytes, 36), 500); // bottom

    std::vector<Blit> expected = {{0, 0, 500, -500}};
    for (int r = 0; r < pattern->GetRows(); ++r) {
        for (int c = 0; c < pattern->GetCols(); ++c) {
            if (pattern->GetModule(r, c)) {
                expected.push_back({c * 50, -r * 50, 50, -50});
            }
        }
    }
    EXPECT_EQ(BlitsOf(bytes), expected);
}

TEST_F(MetafileSymbol, DescriptionNamesApplicationAndTitle) {
    const std::vector<BYTE> bytes = Metafile(51, 600);
    ASSERT_GE(bytes.size(), 88u);
    const std::int32_t count = Int32At(bytes, 60); // nDescription, in UTF-16 units
    const std::int32_t offset = Int32At(bytes, 64);
    ASSERT_EQ(count, 21);
    std::u16string description(static_cast<std::size_t>(count), u'\0');
    std::memcpy(description.data(), bytes.data() + offset, 2 * static_cast<std::size_t>(count));
    EXPECT_EQ(description, std::u16string(u"tilvane2\0matrixcode\0\0", 21));
}

TEST_F(MetafileSymbol, BrushesTakeTheColoursInGdiOrder) {
    const std::vector<BYTE> bytes = Metafile(51, 600, 0xFF123456, 0xABCDEF);
    std::vector<std::int32_t> colours;
    for (const Record& r : RecordsOf(bytes)) {
        if (r.type == kEmrCreateBrushIndirect) {
            colours.push_back(Int32At(bytes, r.offset + 16));
        }
    }
    EXPECT_EQ(colours, (std::vector<std::int32_t>{0xEFCDAB, 0x563412}));
}

TEST_F(MetafileSymbol, ModulesBelowOnePixelStillTakeOne) {
    for (int size : {0, -7}) {
        const std::vector<BYTE> bytes = Metafile(size, 600);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(Int32At(bytes, 32), 40) << size; // 10 modules of 4 hundredths
    }
}

TEST_F(MetafileSymbol, EmfBytesAreTheMetafilesBytes) {
    std::ostringstream out;
    EXPECT_EQ(tilvane2::WriteSymbolEmf(pattern, out, 51, 51, 600, 0, 0xFFFFFF), 0);
    const std::vector<BYTE> bytes = Metafile(51, 600);
    EXPECT_EQ(out.str(), std::string(bytes.begin(), bytes.end()));
}

} // namespace
