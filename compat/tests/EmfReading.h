// Reading enhanced-metafile bytes back in tests: the records, and the header's fields.
#pragma once

#include "compat/metafile.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace compat::testing {

struct EmfRecord {
    std::uint32_t type;
    std::vector<std::uint32_t> fields; // the body as 32-bit words
};

bool operator==(const EmfRecord& a, const EmfRecord& b);
void PrintTo(const EmfRecord& record, std::ostream* out);

// Fails the calling test when a record's size is not a multiple of 4, is below 8 or runs past
// the end.
std::vector<EmfRecord> ReadRecords(const std::vector<std::uint8_t>& bytes);

std::uint32_t Uint32At(const std::vector<std::uint8_t>& bytes, std::size_t offset);
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset);
RECT RectAt(const std::vector<std::uint8_t>& bytes, std::size_t offset);

// Where the header keeps its fields.
namespace header {
constexpr std::size_t kSize = 4, kBounds = 8, kFrame = 24, kSignature = 40, kVersion = 44,
                      kBytes = 48, kRecords = 52, kHandles = 56, kDescriptionLength = 60,
                      kDescriptionOffset = 64, kPaletteEntries = 68, kDevice = 72,
                      kMillimetres = 80, kPixelFormatSize = 88, kPixelFormatOffset = 92,
                      kOpenGl = 96, kMicrometres = 100;
} // namespace header

std::u16string DescriptionOf(const std::vector<std::uint8_t>& bytes);

// The bytes of a closed metafile, through GetEnhMetaFileBits.
std::vector<std::uint8_t> BitsOf(HENHMETAFILE metafile);

} // namespace compat::testing

// For comparing and printing rectangles in expectations.
bool operator==(const RECT& a, const RECT& b);
std::ostream& operator<<(std::ostream& out, const RECT& rect);
