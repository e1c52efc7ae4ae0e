/*
 * Checks the enhanced-metafile recorder against the records GDI itself writes. Recording opens a
 * metafile on the screen, and tests draw filled rectangles with SetMapMode, CreateSolidBrush,
 * FillRect and DeleteObject. Close returns the bytes, which ReadRecords splits into typed records
 * of 32-bit fields. Expected record sequences pin how brushes get indices and are selected,
 * released and deleted, and header tests pin sizes, counts, bounds in device pixels, the frame and
 * the description. Further tests show that refused calls leave no trace and that device contexts,
 * metafiles and brushes fail once released or deleted.
 */
#include "EmfReading.h"

#include "compat/metafile.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using compat::testing::BitsOf;
using compat::testing::EmfRecord;
using compat::testing::ReadRecords;
using compat::testing::RectAt;
using compat::testing::Uint32At;
namespace header = compat::testing::header;

// EMF record type numbers, matched against each parsed record's type field.
enum : std::uint32_t {
    kHeader = 1,
    kEndOfFile = 14,
    kSetMapMode = 17,
    kSelectObject = 37,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kBitBlt = 76,
};
// The recorder selects this stock brush after every blit, as the expected sequences show.
constexpr std::uint32_t kStockWhiteBrush = 0x80000000;
constexpr std::uint32_t kOne = 0x3F800000; // 1.0f

// 8 + 1 units, 10 + 1 units and the added NUL make 21 UTF-16 units, 42 bytes, padded to 44 in the
// header.
constexpr WCHAR kDescription[] = u"tilvane2\0matrixcode\0"; // the literal adds the last NUL
constexpr RECT kFrame{0, 0, 500, 500};

// The fields of a pattern blit as GDI records FillRect: bounds, then the rectangle as origin
// and extent, PATCOPY, no source.
EmfRecord BitBlt(RECT bounds, LONG x, LONG y, LONG width, LONG height) {
    // Negative coordinates are stored as their 32-bit two's-complement patterns, e.g. -500 as
    // 0xFFFFFE0C.
    auto u = [](LONG value) { return static_cast<std::uint32_t>(value); };
    // After the bounds and destination come the raster operation, a zero source origin, an
    // identity transform with 1.0 on its diagonal, and zeros for the source colour and bitmap
    // fields, 23 fields in all.
    return {kBitBlt,
            {u(bounds.left),
             u(bounds.top),
             u(bounds.right),
             u(bounds.bottom),
             u(x),
             u(y),
             u(width),
             u(height),
             0x00F00021,
             0,
             0,
             kOne,
             0,
             0,
             kOne,
             0,
             0,
             0,
             0,
             0,
             0,
             0,
             0}};
}

// A metafile on the screen, recorded as the symbol painter records one; closing it hands out
// its bytes and deletes it.
class Recording {
public:
    explicit Recording(const RECT* frame = &kFrame, LPCWSTR description = kDescription) {
        // The screen serves only as the reference for device metrics and is released at once; the
        // metafile context works without it.
        HDC screen = GetDC(nullptr);
        dc_ = CreateEnhMetaFileW(screen, nullptr, frame, description);
        ReleaseDC(nullptr, screen);
        EXPECT_NE(dc_, nullptr);
    }

    HDC dc() const { return dc_; }

    // FillRect returns 0 when it refuses a call, so each fill here must be accepted.
    void Fill(HBRUSH brush, RECT rect) { EXPECT_NE(FillRect(dc_, &rect, brush), 0); }

    // Call once: dc_ is spent afterwards, and the destructor closes nothing.
    std::vector<std::uint8_t> Close() {
        HENHMETAFILE metafile = CloseEnhMetaFile(dc_);
        EXPECT_NE(metafile, nullptr);
        std::vector<std::uint8_t> bytes = BitsOf(metafile);
        DeleteEnhMetaFile(metafile);
        return bytes;
    }

private:
    HDC dc_;
};

// The background and two dark modules, each colour's brush deleted after use.
void DrawSmallSymbol(Recording& recording) {
    SetMapMode(recording.dc(), MM_HIMETRIC);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    recording.Fill(white, {0, 0, 500, -500});
    DeleteObject(white);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    recording.Fill(black, {0, 0, 50, -50});
    recording.Fill(black, {100, -50, 150, -100});
    DeleteObject(black);
}

// A null frame makes the recorder derive one from the drawn bounds.
std::vector<std::uint8_t> RecordSmallSymbol(const RECT* frame = &kFrame) {
    Recording recording(frame);
    DrawSmallSymbol(recording);
    return recording.Close();
}

// Drops the header so record sequences can be compared one record at a time.
std::vector<EmfRecord> WithoutHeader(const std::vector<std::uint8_t>& bytes) {
    std::vector<EmfRecord> records = ReadRecords(bytes);
    EXPECT_FALSE(records.empty());
    EXPECT_EQ(records.front().type, kHeader);
    records.erase(records.begin());
    return records;
}

TEST(MetafileRecorder, RecordsFilledRectanglesAsGdiDoes) {
    // Bounds of a blit: the rectangle's last column and row, taken as the extent runs (under
    // MM_HIMETRIC the bottom lies below the top).
    const std::vector<EmfRecord> expected = {
        {kSetMapMode, {MM_HIMETRIC}},
        {kCreateBrush, {1, 0, 0x00FFFFFF, 0}},
        {kSelectObject, {1}},
        BitBlt({0, 0, 499, -501}, 0, 0, 500, -500),
        {kSelectObject, {kStockWhiteBrush}},
        {kDeleteObject, {1}},
        {kCreateBrush, {1, 0, 0x00000000, 0}},
        {kSelectObject, {1}},
        BitBlt({0, 0, 49, -51}, 0, 0, 50, -50),
        {kSelectObject, {kStockWhiteBrush}},
        {kSelectObject, {1}},
        BitBlt({100, -50, 149, -101}, 100, -50, 50, -50),
        {kSelectObject, {kStockWhiteBrush}},
        {kDeleteObject, {1}},
        {kEndOfFile, {0, 16, 20}},
    };
    // Each blit's bounds are x, y, x + width - 1 and y + height - 1; for the second module that is
    // 100 + 50 - 1 = 149 and -50 - 50 - 1 = -101. The black brush is created once, selected again
    // for each module, and deleted only when DeleteObject is called. The end record carries no
    // palette entries, offset 16 and its own size 20.
    EXPECT_EQ(WithoutHeader(RecordSmallSymbol()), expected);
}

TEST(MetafileRecorder, HeaderHoldsTotalsFrameDescriptionAndScreen) {
    const std::vector<std::uint8_t> bytes = RecordSmallSymbol();
    // 108 bytes is the fixed header, which the description follows.
    ASSERT_GE(bytes.size(), 108u);
    EXPECT_EQ(Uint32At(bytes, 0), kHeader);
    EXPECT_EQ(Uint32At(bytes, header::kSize), 108u + 44u); // 21 units padded to 44 bytes
    // The last column 499 is 499 x 1024 / 27100 = 18.9 pixels and the last row -501 is 501 x 768 /
    // 20300 = 18.95, so the drawing covers pixels 0 to 19.
    EXPECT_EQ(RectAt(bytes, header::kBounds), (RECT{0, 0, 19, 19}));
    EXPECT_EQ(RectAt(bytes, header::kFrame), kFrame);
    EXPECT_EQ(Uint32At(bytes, header::kSignature), 0x464D4520u);
    EXPECT_EQ(Uint32At(bytes, header::kVersion), 0x10000u);
    // The byte total must equal the buffer's length, and the record count must match what the
    // parser walks.
    EXPECT_EQ(Uint32At(bytes, header::kBytes), bytes.size());
    EXPECT_EQ(Uint32At(bytes, header::kRecords), ReadRecords(bytes).size());
    EXPECT_EQ(Uint32At(bytes, header::kHandles), 2u); // one brush index at a time, and index 0
    EXPECT_EQ(compat::testing::DescriptionOf(bytes),
              std::u16string(kDescription, std::size(kDescription)));
    EXPECT_EQ(Uint32At(bytes, header::kDescriptionOffset), 108u);
    EXPECT_EQ(Uint32At(bytes, header::kPaletteEntries), 0u);
    // The screen reference is 1024 x 768 pixels on 271 x 203 mm, which also sets the
    // HIMETRIC-to-pixel scale used for bounds.
    EXPECT_EQ(RectAt(bytes, header::kDevice).left, 1024);
    EXPECT_EQ(RectAt(bytes, header::kDevice).top, 768);
    EXPECT_EQ(RectAt(bytes, header::kMillimetres).left, 271);
    EXPECT_EQ(RectAt(bytes, header::kMillimetres).top, 203);
    EXPECT_EQ(Uint32At(bytes, header::kPixelFormatSize), 0u);
    EXPECT_EQ(Uint32At(bytes, header::kPixelFormatOffset), 0u);
    EXPECT_EQ(Uint32At(bytes, header::kOpenGl), 0u);
    EXPECT_EQ(RectAt(bytes, header::kMicrometres).left, 271000);
    EXPECT_EQ(RectAt(bytes, header::kMicrometres).top, 203000);
}

TEST(MetafileRecorder, BrushesGetTheLowestFreeIndexOnFirstUse) {
    Recording recording;
    HBRUSH a = CreateSolidBrush(0x010203);
    HBRUSH b = CreateSolidBrush(0x040506);
    HBRUSH unused = CreateSolidBrush(0x070809);
    // Creating a brush records nothing; only its first use in a fill does.
    DeleteObject(unused); // never used here: nothing recorded
    recording.Fill(a, {0, 0, 10, 10});
    recording.Fill(b, {0, 0, 20, 20});
    // a already holds index 1, so the recorder only selects it again.
    recording.Fill(a, {0, 0, 30, 30});
    DeleteObject(a); // frees index 1
    HBRUSH c = CreateSolidBrush(0x0A0B0C);
    // Index 1, freed by deleting a, is now the lowest free one, so c reuses it; d then gets 3
    // because b still holds 2.
    recording.Fill(c, {0, 0, 40, 40});
    HBRUSH d = CreateSolidBrush(0x0D0E0F);
    recording.Fill(d, {0, 0, 50, 50});
    DeleteObject(b);
    DeleteObject(c);
    DeleteObject(d);
    const std::vector<std::uint8_t> bytes = recording.Close();

    std::vector<EmfRecord> objectRecords;
    for (const EmfRecord& record : WithoutHeader(bytes)) {
        if (record.type == kCreateBrush || record.type == kDeleteObject ||
            (record.type == kSelectObject && record.fields[0] != kStockWhiteBrush)) {
            objectRecords.push_back(record);
        }
    }
    const std::vector<EmfRecord> expected = {
        {kCreateBrush, {1, 0, 0x010203, 0}},
        {kSelectObject, {1}},
        {kCreateBrush, {2, 0, 0x040506, 0}},
        {kSelectObject, {2}},
        {kSelectObject, {1}},
        {kDeleteObject, {1}},
        {kCreateBrush, {1, 0, 0x0A0B0C, 0}},
        {kSelectObject, {1}},
        {kCreateBrush, {3, 0, 0x0D0E0F, 0}},
        {kSelectObject, {3}},
        {kDeleteObject, {2}},
        {kDeleteObject, {1}},
        {kDeleteObject, {3}},
    };
    EXPECT_EQ(objectRecords, expected);
    // The handle count is the highest index ever used, 3, plus one for index 0.
    EXPECT_EQ(Uint32At(bytes, header::kHandles), 4u);
}

TEST(MetafileRecorder, BrushUsedInTwoMetafilesHasItsDeletionRecordedInBoth) {
    Recording first;
    Recording second;
    HBRUSH other = CreateSolidBrush(0x111111);
    HBRUSH shared = CreateSolidBrush(0x999999);
    // In second, other takes index 1 and shared takes 2; in first, shared is the only brush and
    // takes 1.
    second.Fill(other, {0, 0, 10, 10});
    first.Fill(shared, {0, 0, 10, 10});
    second.Fill(shared, {0, 0, 10, 10});
    // The one deletion is recorded in each open metafile that used the brush, under that
    // metafile's own index.
    EXPECT_TRUE(DeleteObject(shared));
    const std::vector<EmfRecord> firstRecords = WithoutHeader(first.Close());
    const std::vector<EmfRecord> secondRecords = WithoutHeader(second.Close());
    DeleteObject(other);

    ASSERT_GE(firstRecords.size(), 2u);
    ASSERT_GE(secondRecords.size(), 2u);
    // The last record is the end of file, so the deletion comes second to last.
    EXPECT_EQ(firstRecords[firstRecords.size() - 2], (EmfRecord{kDeleteObject, {1}}));
    EXPECT_EQ(secondRecords[secondRecords.size() - 2], (EmfRecord{kDeleteObject, {2}}));
}

TEST(MetafileRecorder, BrushAliveAtCloseIsNotRecordedAsDeleted) {
    Recording recording;
    HBRUSH brush = CreateSolidBrush(0xFFFFFF);
    recording.Fill(brush, {0, 0, 10, 10});
    // The brush is still live when the metafile closes, so no deletion is recorded, and the later
    // DeleteObject has no open metafile to go into.
    const std::vector<EmfRecord> records = WithoutHeader(recording.Close());
    for (const EmfRecord& record : records) {
        EXPECT_NE(record.type, kDeleteObject);
    }
    EXPECT_TRUE(DeleteObject(brush));
}

struct BoundsCase {
    const char* name;
    std::vector<std::pair<int, RECT>> fills; // mapping mode, rectangle
    RECT bounds;
};

class HeaderBounds : public ::testing::TestWithParam<BoundsCase> {};

// Each blit's bounds mapped to device pixels, ordered, and united; (0, 0, -1, -1) when nothing
// was drawn. Under MM_HIMETRIC one unit is 1024 / 27100 pixel across and 768 / 20300 down.
TEST_P(HeaderBounds, CoverTheBlitsInDevicePixels) {
    Recording recording;
    HBRUSH brush = CreateSolidBrush(0x808080);
    for (const auto& [mode, rect] : GetParam().fills) {
        SetMapMode(recording.dc(), mode);
        recording.Fill(brush, rect);
    }
    DeleteObject(brush);
    EXPECT_EQ(RectAt(recording.Close(), header::kBounds), GetParam().bounds);
}

// In Pixels, (50, 60, 40, 45) has width -10 and height -15, so its last column is 39 and last row
// 44; ordered, it spans 39 to 50 and 44 to 60, and united with (10, 20, 29, 39) it gives (10, 20,
// 50, 60). In AwayFromTheOrigin, x 1000 is 37.8 pixels and the last column 1099 is 41.5, and the
// case expects 38 and 42.
INSTANTIATE_TEST_SUITE_P(
    Drawings, HeaderBounds,
    ::testing::Values(BoundsCase{"Nothing", {}, {0, 0, -1, -1}},
                      BoundsCase{"Background", {{MM_HIMETRIC, {0, 0, 500, -500}}}, {0, 0, 19, 19}},
                      BoundsCase{"AwayFromTheOrigin",
                                 {{MM_HIMETRIC, {1000, -1000, 1100, -1100}}},
                                 {38, 38, 42, 42}},
                      BoundsCase{"InAllDirections",
                                 {{MM_HIMETRIC, {100, -200, 300, -100}},
                                  {MM_HIMETRIC, {-300, 400, -100, 100}},
                                  {MM_HIMETRIC, {1000, -1000, 1000, -1000}},
                                  {MM_HIMETRIC, {2000, -2000, 1990, -1990}}},
                                 {-11, -15, 76, 76}},
                      BoundsCase{"Pixels",
                                 {{MM_TEXT, {10, 20, 30, 40}}, {MM_TEXT, {50, 60, 40, 45}}},
                                 {10, 20, 50, 60}},
                      BoundsCase{"MixedModes",
                                 {{MM_TEXT, {10, 20, 30, 40}}, {MM_HIMETRIC, {0, 0, 1, -1}}},
                                 {0, 0, 29, 39}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MetafileRecorder, FrameWithoutOneComesFromTheBounds) {
    // Bounds (0, 0, 19, 19) pixels: 19 x 27100 / 1024 and 19 x 20300 / 768, truncated.
    EXPECT_EQ(RectAt(RecordSmallSymbol(nullptr), header::kFrame), (RECT{0, 0, 502, 502}));
    // Empty bounds (0, 0, -1, -1) give -1 x 27100 / 1024 = -26.5 and -1 x 20300 / 768 = -26.4,
    // truncated toward zero to -26.
    Recording empty(nullptr);
    EXPECT_EQ(RectAt(empty.Close(), header::kFrame), (RECT{0, 0, -26, -26}));
}

struct DescriptionCase {
    const char* name;
    std::optional<std::u16string> given; // none for a null description
    std::u16string kept;
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, IsKeptWithItsNulsAndPadded) {
    const DescriptionCase& c = GetParam();
    // Null in the None case; otherwise c_str adds one NUL after the given units, and the recorder
    // can read that NUL as the end of the second string.
    Recording recording(&kFrame, c.given ? c.given->c_str() : nullptr);
    const std::vector<std::uint8_t> bytes = recording.Close();
    // The description's bytes rounded up to a multiple of four: five units are 10 bytes, padded to
    // 12.
    const std::uint32_t padded = (c.kept.size() * 2 + 3) / 4 * 4;
    EXPECT_EQ(Uint32At(bytes, header::kSize), 108 + padded);
    EXPECT_EQ(Uint32At(bytes, header::kDescriptionLength), c.kept.size());
    // With no description the offset is 0, not the header size.
    EXPECT_EQ(Uint32At(bytes, header::kDescriptionOffset), c.kept.empty() ? 0u : 108u);
    EXPECT_EQ(compat::testing::DescriptionOf(bytes), c.kept);
}

// Each kept string is two NUL-terminated strings followed by one added NUL; an empty first string
// does not end the read.
INSTANTIATE_TEST_SUITE_P(
    Strings, Description,
    ::testing::Values(DescriptionCase{"None", std::nullopt, u""},
                      DescriptionCase{"ApplicationAndTitle", std::u16string(u"a\0b\0", 4),
                                      std::u16string(u"a\0b\0\0", 5)},
                      // Nothing after the NUL pair that ends an empty title is read.
                      DescriptionCase{"EmptyTitle", std::u16string(u"abc\0", 4),
                                      std::u16string(u"abc\0\0", 5)},
                      DescriptionCase{"EmptyApplication", std::u16string(u"\0title\0", 7),
                                      std::u16string(u"\0title\0\0", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MetafileRecorder, BitsGoIntoBuffersOfAnySize) {
    Recording recording;
    HENHMETAFILE metafile = CloseEnhMetaFile(recording.dc());
    // The 152-byte header plus the 20-byte end record give 172.
    const UINT total = GetEnhMetaFileBits(metafile, 0, nullptr);
    EXPECT_EQ(total, 108u + 44u + 20u); // header and end of file

    std::vector<BYTE> buffer(total + 8, 0xAB);
    // A buffer that is too small gets only the first 10 bytes, and the call returns the count
    // copied.
    EXPECT_EQ(GetEnhMetaFileBits(metafile, 10, buffer.data()), 10u);
    EXPECT_EQ(buffer[9], 0x00); // the header's size field, 152, ends in zero bytes
    // Byte 10 keeps its fill, so nothing past the given size was written.
    EXPECT_EQ(buffer[10], 0xAB);
    EXPECT_EQ(GetEnhMetaFileBits(metafile, total + 8, buffer.data()), total);
    EXPECT_EQ(buffer[total], 0xAB);
    EXPECT_EQ(GetEnhMetaFileBits(metafile, 0, buffer.data()), 0u);

    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
    // The second delete fails because the handle is dead, and asking it for its bits below returns
    // 0.
    EXPECT_FALSE(DeleteEnhMetaFile(metafile));
    EXPECT_EQ(GetEnhMetaFileBits(metafile, 0, nullptr), 0u);
    EXPECT_EQ(GetEnhMetaFileBits(nullptr, total, buffer.data()), 0u);
}

TEST(MetafileRecorder, IsNotMadeOnABadReferenceOrForAFile) {
    HBRUSH brush = CreateSolidBrush(0);
    HDC released = GetDC(nullptr);
    ReleaseDC(nullptr, released);
    // A brush is not a device context, a released screen context is no longer live, and naming a
    // file is refused.
    EXPECT_EQ(CreateEnhMetaFileW(reinterpret_cast<HDC>(brush), nullptr, &kFrame, nullptr), nullptr);
    EXPECT_EQ(CreateEnhMetaFileW(released, nullptr, &kFrame, nullptr), nullptr);
    EXPECT_EQ(CreateEnhMetaFileW(nullptr, u"symbol.emf", &kFrame, nullptr), nullptr);
    DeleteObject(brush);
}

TEST(MetafileRecorder, AnyLiveDeviceContextServesAsReference) {
    HDC outer = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    ASSERT_NE(outer, nullptr);
    // A metafile's own live context is accepted as the reference.
    HDC inner = CreateEnhMetaFileW(outer, nullptr, &kFrame, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(DeleteEnhMetaFile(CloseEnhMetaFile(inner)));
    EXPECT_TRUE(DeleteEnhMetaFile(CloseEnhMetaFile(outer)));
    // Closing again fails: outer was closed and its metafile deleted.
    EXPECT_EQ(CloseEnhMetaFile(outer), nullptr);
}

TEST(MetafileRecorder, RefusedCallsRecordNothing) {
    // The plain recording, compared byte for byte at the end, so any record, brush index or bound
    // left behind by a refused call shows up.
    const std::vector<std::uint8_t> plain = RecordSmallSymbol();

    Recording recording;
    HDC screen = GetDC(nullptr);
    HBRUSH deleted = CreateSolidBrush(0);
    DeleteObject(deleted);
    HBRUSH brush = CreateSolidBrush(0);
    const RECT rect{0, 0, 10, -10};
    // Its width, INT_MAX - INT_MIN, does not fit in 32 bits.
    const RECT tooWide{INT_MIN, 0, INT_MAX, -10};
    // Its last row would be INT_MIN + 0 - 1, below the 32-bit range.
    const RECT noLastRow{0, INT_MIN, 10, INT_MIN};
    // 0 and 99 are not mapping modes, so the call returns 0 and records nothing.
    EXPECT_EQ(SetMapMode(recording.dc(), 0), 0);
    EXPECT_EQ(SetMapMode(recording.dc(), 99), 0);
    // The screen context is not a recording, so FillRect refuses it.
    EXPECT_EQ(FillRect(screen, &rect, brush), 0);
    EXPECT_EQ(FillRect(recording.dc(), nullptr, brush), 0);
    EXPECT_EQ(FillRect(recording.dc(), &rect, deleted), 0);
    // A device context passed as a brush is refused like a deleted brush.
    EXPECT_EQ(FillRect(recording.dc(), &rect, reinterpret_cast<HBRUSH>(screen)), 0);
    EXPECT_EQ(FillRect(recording.dc(), &tooWide, brush), 0);
    EXPECT_EQ(FillRect(recording.dc(), &noLastRow, brush), 0);
    DeleteObject(brush);
    ReleaseDC(nullptr, screen);

    DrawSmallSymbol(recording);
    EXPECT_EQ(recording.Close(), plain);
}

TEST(MetafileRecorder, MapModeReportsThePreviousOne) {
    Recording recording;
    // A new context starts in MM_TEXT, and setting the mode it already has still returns it and is
    // still recorded.
    EXPECT_EQ(SetMapMode(recording.dc(), MM_HIMETRIC), MM_TEXT);
    EXPECT_EQ(SetMapMode(recording.dc(), MM_HIMETRIC), MM_HIMETRIC);
    EXPECT_EQ(SetMapMode(recording.dc(), MM_TEXT), MM_HIMETRIC);
    const std::vector<EmfRecord> records = WithoutHeader(recording.Close());
    EXPECT_EQ(records.size(), 4u); // each call recorded, then the end of file

    HDC screen = GetDC(nullptr);
    // The screen context keeps its mode between calls too, until it is released; after that
    // SetMapMode returns 0.
    EXPECT_EQ(SetMapMode(screen, MM_HIMETRIC), MM_TEXT);
    EXPECT_EQ(SetMapMode(screen, MM_TEXT), MM_HIMETRIC);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(SetMapMode(screen, MM_TEXT), 0);
}

TEST(MetafileRecorder, OnlyLiveBrushesAreDeleted) {
    HBRUSH brush = CreateSolidBrush(0);
    HDC screen = GetDC(nullptr);
    EXPECT_TRUE(DeleteObject(brush));
    // A second delete fails, as do null and a device context, which DeleteObject does not take.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(screen)));
    // 1 shows the refused delete left the screen context live.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST(DeviceContext, ScreenOnlyAndReleasedOnce) {
    int window = 0;
    // Only the screen, asked for with a null window, has a context; any window gives null.
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(&window)), nullptr);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // Releasing with the wrong window fails and keeps the context; releasing the right one a
    // second time fails.
    EXPECT_EQ(ReleaseDC(reinterpret_cast<HWND>(&window), screen), 0);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);

    HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    // A metafile context is not released with ReleaseDC; it is closed and deleted instead.
    EXPECT_EQ(ReleaseDC(nullptr, metafile), 0);
    DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
}

} // namespace
