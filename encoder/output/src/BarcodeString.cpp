/*
 * Turns a row-major module matrix into text. Each character is a hex digit holding four rows of
 * one column, with the top row in bit 3. Each band of four rows becomes one line, with an optional
 * separator between lines. BuildBarcodeString works in two calls: a null out buffer only reports
 * the size needed, and a second call with a buffer of that size fills it.
 */
#include "tilvane2/output/BarcodeString.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tilvane2 {

namespace {

constexpr std::int64_t kRowsPerLine = 4;
constexpr std::int64_t kLargestSize = std::numeric_limits<std::int32_t>::max();

// Rows are taken in bands of four, rounded up: 10 rows give 3 lines, and zero or negative rows
// give none.
std::int64_t LineCount(std::int32_t rows) {
    return rows <= 0 ? 0 : (rows + kRowsPerLine - 1) / kRowsPerLine;
}

// The size of the string, NUL included, or -1 when it does not fit a signed 32-bit number.
std::int64_t NeededSize(std::int64_t lines, std::int64_t cols, std::size_t separatorLength) {
    if (lines < 1) {
        return 1;
    }
    if (separatorLength > static_cast<std::size_t>(kLargestSize)) {
        return -1;
    }
    // Each term stays below 2^62: lines < 2^30, cols and separatorLength < 2^31.
    const std::int64_t needed =
        (lines - 1) * static_cast<std::int64_t>(separatorLength) + lines * cols + 1;
    // For 3 lines of 5 columns and a 2-byte separator: 2 * 2 + 3 * 5 + 1 = 20.
    return needed > kLargestSize ? -1 : needed;
}

char HexDigit(std::int32_t value) {
    return static_cast<char>(value <= 9 ? '0' + value : 'A' + (value - 10));
}

std::uint8_t Module(const std::uint8_t* modules, std::int64_t row, std::int64_t column,
                    std::int32_t cols) {
    return modules[row * cols + column] & 1;
}

} // namespace

// A band short of four rows reads only the rows that exist, and the missing low bits stay 0. With
// missingRows 2, only rows top and top + 1 are read, giving bits 3 and 2.
std::int32_t GlyphValue(std::int32_t line, std::int32_t column, const std::uint8_t* modules,
                        std::int32_t cols, std::int32_t missingRows) {
    const std::int64_t top = kRowsPerLine * line;
    std::int32_t value = Module(modules, top, column, cols) << 3;
    if (missingRows < 3) {
        value |= Module(modules, top + 1, column, cols) << 2;
    }
    if (missingRows < 2) {
        value |= Module(modules, top + 2, column, cols) << 1;
    }
    if (missingRows == 0) {
        value |= Module(modules, top + 3, column, cols);
    }
    return value;
}

std::int32_t BuildBarcodeString(const std::uint8_t* modules, std::int32_t rows, std::int32_t cols,
                                char* out, std::uint32_t* length, const char* separator) {
    const std::int64_t lines = LineCount(rows);
    if (length == nullptr) {
        return kBarcodeStringNoLength;
    }
    const std::size_t separatorLength = separator == nullptr ? 0 : std::strlen(separator);
    const std::int32_t columns = std::max(cols, 0);
    const std::int64_t needed = NeededSize(lines, columns, separatorLength);
    if (needed < 0) {
        return kBarcodeStringTooSmall;
    }
    // On the size query, length includes the NUL. After a write, it holds the characters written
    // without the NUL.
    if (out == nullptr) {
        *length = static_cast<std::uint32_t>(needed);
        return 0;
    }
    if (needed > static_cast<std::int32_t>(*length)) {
        return kBarcodeStringTooSmall;
    }
    // With 10 rows, 2 are left in the last band, so its glyphs are built with 2 rows missing.
    const std::int32_t partialRows = static_cast<std::int32_t>(rows % kRowsPerLine);
    char* next = out;
    for (std::int64_t line = 0; line < lines; ++line) {
        const bool last = line == lines - 1;
        const std::int32_t missing =
            last && partialRows != 0 ? static_cast<std::int32_t>(kRowsPerLine) - partialRows : 0;
        for (std::int32_t c = 0; c < columns; ++c) {
            *next++ =
                HexDigit(GlyphValue(static_cast<std::int32_t>(line), c, modules, cols, missing));
        }
        if (!last && separatorLength > 0) {
            next = std::copy(separator, separator + separatorLength, next);
        }
    }
    *next = '\0';
    *length = static_cast<std::uint32_t>(next - out);
    return 0;
}

} // namespace tilvane2
