/*
 * Turns drawing calls into enhanced-metafile records in an EmfRecordWriter and, on Close, puts a
 * header in front of them. Each recording method reserves the bytes of all its records before
 * adding any, so a call either records completely or leaves the records as they were. Brushes
 * receive object-table indices from MetafileHandleTable the first time a fill uses them. Every
 * fill also widens the device-pixel bounds that Close writes into the header.
 */
#include "MetafileRecorder.h"

#include "EmfFormat.h"
#include "EmfHeader.h"
#include "ReferenceDevice.h"

#include <algorithm>
#include <limits>

namespace compat::detail {

namespace {

// Field counts of the records built here; SizeOf turns them into bytes, 12 for a select and 100
// for the blit.
constexpr std::size_t kSelectFields = 1;
constexpr std::size_t kCreateBrushFields = 4;
constexpr std::size_t kBitBltFields = 23;

// Keeps the low 32 bits, so a negative coordinate is stored in two's complement: -1 becomes
// 0xFFFFFFFF.
std::uint32_t Field(std::int64_t value) {
    return static_cast<std::uint32_t>(value);
}

bool FitsLong(std::int64_t value) {
    return value >= std::numeric_limits<LONG>::min() && value <= std::numeric_limits<LONG>::max();
}

// GDI fills a rectangle as a pattern blit of width right - left and height bottom - top, and
// bounds it by the last pixel row and column inside that extent, both taken as they come:
// with y running upward the bottom edge lies below the top, and so does its bound.
struct Blit {
    std::int64_t width;
    std::int64_t height;
    RECT bounds;
};

// Example: {10, 20, 30, 50} gives width 20, height 30 and bounds {10, 20, 29, 49}, and an empty
// {5, 5, 5, 5} gives bounds {5, 5, 4, 4}. The values are taken in 64 bits because right - left of
// two LONGs can need 33.
std::optional<Blit> BlitOf(const RECT& rect) {
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    const std::int64_t lastColumn = std::int64_t{rect.right} - 1;
    const std::int64_t lastRow = std::int64_t{rect.bottom} - 1;
    if (!FitsLong(width) || !FitsLong(height) || !FitsLong(lastColumn) || !FitsLong(lastRow)) {
        return std::nullopt;
    }
    return Blit{
        width, height,
        RECT{rect.left, rect.top, static_cast<LONG>(lastColumn), static_cast<LONG>(lastRow)}};
}

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace

MetafileRecorder::MetafileRecorder(std::optional<RECT> frame, std::u16string description)
    : frame_(frame), description_(std::move(description)) {}

int MetafileRecorder::SetMapMode(int mode) {
    if (!IsSupportedMapMode(mode)) {
        return 0;
    }
    if (!records_.Reserve(EmfRecordWriter::SizeOf(1))) {
        return 0;
    }
    records_.Add(emf::kSetMapMode, {Field(mode)});
    const int previous = mapMode;
    mapMode = mode;
    return previous;
}

bool MetafileRecorder::FillRect(const RECT& rect, const SolidBrush& brush) {
    const std::optional<Blit> blit = BlitOf(rect);
    if (!blit) {
        return false;
    }
    // Reserves 24 bytes for the brush, 2 × 12 for the selects and 100 for the blit, 148 in all.
    // This happens before an index is assigned, so a full metafile records nothing.
    if (!records_.Reserve(EmfRecordWriter::SizeOf(kCreateBrushFields) +
                          2 * EmfRecordWriter::SizeOf(kSelectFields) +
                          EmfRecordWriter::SizeOf(kBitBltFields))) {
        return false;
    }
    std::optional<std::uint32_t> index = handles_.Find(&brush);
    if (!index) {
        index = handles_.Assign(&brush);
        if (!index) {
            return false;
        }
        records_.Add(emf::kCreateBrushIndirect, {*index, emf::kSolidBrushStyle, brush.colour, 0});
    }
    const RECT& bounds = blit->bounds;
    records_.Add(emf::kSelectObject, {*index});
    // clang-format off
    records_.Add(emf::kBitBlt, {
        Field(bounds.left), Field(bounds.top), Field(bounds.right), Field(bounds.bottom),
        Field(rect.left), Field(rect.top), Field(blit->width), Field(blit->height),
        emf::kPatternCopy,
        0, 0,                                       // source origin
        emf::kFloatOne, 0, 0, emf::kFloatOne, 0, 0, // identity source transform
        0, 0,                                       // source background colour, colour usage
        0, 0, 0, 0});                               // no source bitmap
    // clang-format on
    records_.Add(emf::kSelectObject, {emf::kStockObject | emf::kWhiteBrush});
    AddBounds(bounds);
    return true;
}

void MetafileRecorder::AddBounds(const RECT& logicalBounds) {
    // ToDevice may flip an axis, so the corners are ordered again with min and max before they
    // join the earlier bounds.
    const DevicePoint first = ToDevice(mapMode, logicalBounds.left, logicalBounds.top);
    const DevicePoint last = ToDevice(mapMode, logicalBounds.right, logicalBounds.bottom);
    const RECT device{std::min(first.x, last.x), std::min(first.y, last.y),
                      std::max(first.x, last.x), std::max(first.y, last.y)};
    bounds_ = bounds_ ? Union(*bounds_, device) : device;
}

void MetafileRecorder::ForgetBrush(const SolidBrush& brush) {
    const std::optional<std::uint32_t> index = handles_.Release(&brush);
    if (index && records_.Reserve(EmfRecordWriter::SizeOf(1))) {
        records_.Add(emf::kDeleteObject, {*index});
    }
}

std::vector<std::uint8_t> MetafileRecorder::Close() {
    // The limit on the records leaves room for this one.
    records_.Add(emf::kEndOfFile,
                 {0, emf::kEndOfFilePaletteOffset, emf::kEndOfFileSize}); // no palette
    EmfHeaderFields header;
    // With nothing drawn, the bounds are the empty rectangle {0, 0, -1, -1}.
    header.bounds = bounds_.value_or(RECT{0, 0, -1, -1});
    header.frame = frame_.value_or(FrameOfBounds(header.bounds));
    header.description = description_;
    // Plus one for the header, which counts as a record.
    header.recordCount = records_.count() + 1;
    header.handleCount = handles_.HandleCount();
    return BuildEmf(header, records_.bytes());
}

} // namespace compat::detail
