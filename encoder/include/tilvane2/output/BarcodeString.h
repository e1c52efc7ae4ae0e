// The symbol as text for a Data Matrix font whose glyphs "0"-"9" and "A"-"F" each draw one
// module column four rows high.
#pragma once

#include <cstdint>

namespace tilvane2 {

inline constexpr std::int32_t kBarcodeStringNoLength = 8;
inline constexpr std::int32_t kBarcodeStringTooSmall = 12;

// modules holds rows x cols bytes, row by row from the top; bit 0 of a byte is 1 for a dark
// module. Each line of the string covers four rows, one hexadecimal digit per column, the top
// module in the highest bit; separator (null counts as empty) stands between the lines.
// length null: 8. A size (NUL included) that does not fit a signed 32-bit number: 12.
// out null: *length = the size, and 0. A size above *length, compared as signed 32-bit
// numbers: 12, nothing written. Otherwise the string and its NUL are written, *length = the
// characters before the NUL, and 0.
// A negative rows or cols counts as 0.
std::int32_t BuildBarcodeString(const std::uint8_t* modules, std::int32_t rows, std::int32_t cols,
                                char* out, std::uint32_t* length, const char* separator);

// The digit value 0-15 of column `column` in line `line`. missingRows (0-3) of the group's
// bottom rows are absent from modules and are neither read nor counted.
std::int32_t GlyphValue(std::int32_t line, std::int32_t column, const std::uint8_t* modules,
                        std::int32_t cols, std::int32_t missingRows);

} // namespace tilvane2
