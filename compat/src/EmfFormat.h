// Record types and fixed values of the enhanced-metafile format, as far as the recorder
// writes them.
#pragma once

#include <cstdint>

namespace compat::detail::emf {

enum RecordType : std::uint32_t {
    kHeader = 1,
    kEndOfFile = 14,
    kSetMapMode = 17,
    kSelectObject = 37,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kBitBlt = 76,
};

constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::uint32_t kHeaderFixedSize = 108; // up to and with the size in micrometres

constexpr std::uint32_t kSolidBrushStyle = 0;       // BS_SOLID
constexpr std::uint32_t kStockObject = 0x80000000u; // ORed with a stock object's number
constexpr std::uint32_t kWhiteBrush = 0;            // WHITE_BRUSH, selected in a new context
constexpr std::uint32_t kPatternCopy = 0x00F00021;  // PATCOPY: the brush fills the rectangle
constexpr std::uint32_t kFloatOne = 0x3F800000;     // 1.0f, for the identity transform

// The end-of-file record: no palette entries, their would-be offset, and its own size.
constexpr std::uint32_t kEndOfFileSize = 20;
constexpr std::uint32_t kEndOfFilePaletteOffset = 16;

} // namespace compat::detail::emf
