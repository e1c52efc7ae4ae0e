/*
 * Tests BuildBarcodeString, which writes a module matrix as text. Each line covers four rows with
 * one upper-case hex digit per column, the top row in bit 3, and lines are joined by an optional
 * separator. The fixture turns real encoded symbols into a row-major byte matrix, asks for the
 * size with a null buffer, then builds into a buffer of exactly that size. Other groups pin the
 * return codes (0, 8 for a null length, 12 for too small or too big), the signed limits, and how
 * GlyphValue reads one column.
 */
#include "tilvane2/output/BarcodeString.h"

#include "support/Encoded.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using tilvane2::BuildBarcodeString;
using tilvane2::GlyphValue;
using tilvane2::I2DBitPattern;
using namespace testsupport;

namespace {

const char kCrLf[] = "\r\n";

// A symbol's modules, row by row, as the callers read them.
struct Matrix {
    int rows = 0;
    int cols = 0;
    // 1 for dark, 0 for light.
    std::vector<std::uint8_t> modules;
};

Matrix MatrixOf(I2DBitPattern& pattern) {
    Matrix m{pattern.GetRows(), pattern.GetCols(), {}};
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            m.modules.push_back(pattern.GetModule(r, c) ? 1 : 0);
        }
    }
    return m;
}

std::uint32_t SizeQuery(const Matrix& m, const char* separator) {
    std::uint32_t length = 0;
    // A null buffer makes the call report the needed size, NUL included, in length.
    EXPECT_EQ(BuildBarcodeString(m.modules.data(), m.rows, m.cols, nullptr, &length, separator), 0);
    return length;
}

// Built in a buffer of exactly the queried size.
std::string Build(const Matrix& m, const char* separator) {
    std::uint32_t length = SizeQuery(m, separator);
    // The '#' filler shows any byte left unwritten. After success length drops to the string
    // length, one less than the buffer.
    std::vector<char> out(length, '#');
    EXPECT_EQ(BuildBarcodeString(m.modules.data(), m.rows, m.cols, out.data(), &length, separator),
              0);
    EXPECT_EQ(length + 1, out.size());
    EXPECT_EQ(out.back(), '\0');
    return std::string(out.data(), length);
}

std::vector<std::string> Split(const std::string& s, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Every separator splits, so n separators give n + 1 parts, and a trailing separator would
    // leave an empty last part.
    for (std::size_t at; (at = s.find(separator, start)) != std::string::npos;) {
        parts.push_back(s.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(s.substr(start));
    return parts;
}

int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    // Lower-case digits fail the test here.
    ADD_FAILURE() << "not an upper-case hexadecimal digit: " << digit;
    return 0;
}

// --- Real symbols: the string rebuilds the module matrix --------------------------------

struct SymbolCase {
    int sizeId;
    int rows;
    int cols;
};

void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.rows << "x" << c.cols;
}

class BarcodeStringSymbol : public testing::TestWithParam<SymbolCase> {
protected:
    // An ASSERT failure here ends the test before it reads pattern.
    void SetUp() override {
        // Two digits fit every size, one codeword.
        encoded = Encode("42", SizeWord(GetParam().sizeId, kSelectorAscii, true));
        ASSERT_EQ(encoded.status, S_OK);
        pattern = encoded.Pattern();
        ASSERT_NE(pattern, nullptr);
        ASSERT_EQ(pattern->GetRows(), GetParam().rows);
        ASSERT_EQ(pattern->GetCols(), GetParam().cols);
        matrix = MatrixOf(*pattern);
    }
    Encoded encoded;
    I2DBitPattern* pattern = nullptr;
    Matrix matrix;
};

TEST_P(BarcodeStringSymbol, LinesRebuildEveryModule) {
    // Splitting on CR LF recovers the lines, since hex digits never contain it.
    const std::vector<std::string> lines = Split(Build(matrix, kCrLf), kCrLf);
    // The line count is rows / 4 rounded up: 10 rows give 3.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>((matrix.rows + 3) / 4));
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // Each line has exactly one digit per column.
        ASSERT_EQ(lines[line].size(), static_cast<std::size_t>(matrix.cols)) << "line " << line;
        for (int c = 0; c < matrix.cols; ++c) {
            const int value = DigitValue(lines[line][c]);
            for (int k = 0; k < 4; ++k) {
                const int row = static_cast<int>(line) * 4 + k;
                // Bit 3 is the top row of a line. Rows past the end, such as rows 10 and 11 of a
                // 10-row symbol, must read light.
                const bool dark = (value >> (3 - k)) & 1;
                const bool expected = row < matrix.rows && pattern->GetModule(row, c);
                EXPECT_EQ(dark, expected) << "row " << row << " column " << c;
            }
        }
    }
}

TEST_P(BarcodeStringSymbol, SizeQueryCountsLinesColumnsAndSeparators) {
    const std::uint32_t lines = (matrix.rows + 3) / 4;
    // Separators come only between lines: 12 rows and 12 columns give 3 lines and 2 CR LF pairs,
    // so 3·12 + 4 + 1 = 41.
    EXPECT_EQ(SizeQuery(matrix, kCrLf), (lines - 1) * 2 + lines * matrix.cols + 1);
    EXPECT_EQ(SizeQuery(matrix, "\n"), (lines - 1) + lines * matrix.cols + 1);
}

TEST_P(BarcodeStringSymbol, NullAndEmptySeparatorGiveSameString) {
    const std::string joined = Build(matrix, nullptr);
    EXPECT_EQ(joined, Build(matrix, ""));
    // Without a separator the lines simply run on.
    EXPECT_EQ(joined.size(), ((matrix.rows + 3) / 4) * static_cast<std::size_t>(matrix.cols));
    std::string withoutSeparators;
    for (const std::string& line : Split(Build(matrix, "\n"), "\n")) {
        withoutSeparators += line;
    }
    EXPECT_EQ(joined, withoutSeparators);
}

// Square and rectangular sizes, with row counts that are and are not multiples of four.
INSTANTIATE_TEST_SUITE_P(Sizes, BarcodeStringSymbol,
                         testing::Values(SymbolCase{0, 10, 10}, SymbolCase{1, 12, 12},
                                         SymbolCase{2, 14, 14}, SymbolCase{3, 16, 16},
                                         SymbolCase{8, 26, 26}, SymbolCase{23, 144, 144},
                                         SymbolCase{24, 8, 18}, SymbolCase{26, 12, 26},
                                         SymbolCase{29, 16, 48}));

TEST(BarcodeStringText, TenByTenWithCrLf) {
    const Encoded e = Encode("A", SizeWord(0, kSelectorAscii, true));
    ASSERT_EQ(e.status, S_OK);
    const Matrix m = MatrixOf(*e.Pattern());
    // 3 lines of 10 digits, 2 CR LF pairs and the NUL: 30 + 4 + 1.
    EXPECT_EQ(SizeQuery(m, kCrLf), 35u);
    const std::vector<std::string> lines = Split(Build(m, kCrLf), kCrLf);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].front(), 'F'); // the solid left edge
    EXPECT_EQ(lines[0].back(), '5');  // the alternating right edge, light at the top
    // The last line holds rows 8 and 9 only.
    EXPECT_EQ(lines[2].find_first_not_of("4C"), std::string::npos);
    // Rows 8 and 9 are dark in column 0, giving binary 1100. In the last column only row 9 is
    // dark, giving 0100.
    EXPECT_EQ(lines[2].front(), 'C');
    EXPECT_EQ(lines[2].back(), '4');
}

TEST(BarcodeStringText, ThreeByteSeparatorBetweenFourLines) {
    const Encoded e = Encode("A", SizeWord(3, kSelectorAscii, true)); // 16 x 16
    ASSERT_EQ(e.status, S_OK);
    const Matrix m = MatrixOf(*e.Pattern());
    // 16 rows give 4 lines and 3 separators of 3 bytes each.
    EXPECT_EQ(SizeQuery(m, "abc"), SizeQuery(m, "") + 9);
    const std::string s = Build(m, "abc");
    EXPECT_EQ(Split(s, "abc").size(), 4u);
    // No separator follows the last line.
    EXPECT_NE(s.substr(s.size() - 3), "abc");
}

// --- Buffer sizes and the length pointer --------------------------------------------------

class BarcodeStringBuffer : public testing::Test {
protected:
    // 12 x 12: three full lines.
    void SetUp() override {
        const Encoded e = Encode("12", SizeWord(1, kSelectorAscii, true));
        ASSERT_EQ(e.status, S_OK);
        matrix = MatrixOf(*e.Pattern());
        size = SizeQuery(matrix, kCrLf);
    }
    // Passes length straight through, so each test sets the capacity itself.
    std::int32_t BuildInto(std::vector<char>& out, std::uint32_t* length) {
        return BuildBarcodeString(matrix.modules.data(), matrix.rows, matrix.cols, out.data(),
                                  length, kCrLf);
    }
    Matrix matrix;
    std::uint32_t size = 0;
};

TEST_F(BarcodeStringBuffer, OneByteShortLeavesBufferAndLengthUntouched) {
    // Three lines of 12 digits, two CR LF pairs and the NUL: 41.
    ASSERT_EQ(size, 3u * 12 + 2 * 2 + 1);
    std::vector<char> out(size + 8, '#');
    std::uint32_t length = size - 1;
    // 12 means the buffer is too small. Nothing is written, not even the NUL.
    EXPECT_EQ(BuildInto(out, &length), 12);
    EXPECT_EQ(length, size - 1);
    EXPECT_EQ(out, std::vector<char>(size + 8, '#'));
}

TEST_F(BarcodeStringBuffer, ExactSizeSucceedsAndLargerWritesNoMore) {
    for (std::uint32_t capacity : {size, size + 5}) {
        std::vector<char> out(size + 8, '#');
        std::uint32_t length = capacity;
        EXPECT_EQ(BuildInto(out, &length), 0);
        // On success length is the string length without the NUL, whatever the capacity was.
        EXPECT_EQ(length, size - 1);
        EXPECT_EQ(out[size - 1], '\0');
        EXPECT_EQ(std::string(out.begin() + size, out.end()), std::string(8, '#'));
    }
}

TEST_F(BarcodeStringBuffer, LengthIsComparedAsSigned) {
    std::vector<char> out(size, '#');
    std::uint32_t length = 0x80000000u; // negative as a signed 32-bit number
    // A capacity of 2^31 read as signed is negative, so it counts as too small.
    EXPECT_EQ(BuildInto(out, &length), 12);
    EXPECT_EQ(length, 0x80000000u);
}

TEST_F(BarcodeStringBuffer, NullLengthGives8) {
    std::vector<char> out(size, '#');
    // A null length is refused with 8 before the buffer is touched, with or without a buffer.
    EXPECT_EQ(BuildInto(out, nullptr), 8);
    EXPECT_EQ(BuildBarcodeString(matrix.modules.data(), matrix.rows, matrix.cols, nullptr, nullptr,
                                 kCrLf),
              8);
    EXPECT_EQ(out, std::vector<char>(size, '#'));
}

TEST(BarcodeStringLimits, SizeBeyondSigned32BitIsTooBig) {
    // Only the size query runs: no modules are read.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t rows;
        std::int32_t cols;
    };
    for (const Case& c : {Case{big, big}, Case{big, 16}, Case{8, big}}) {
        // 7 is a sentinel that must survive a failed query.
        std::uint32_t length = 7;
        EXPECT_EQ(BuildBarcodeString(nullptr, c.rows, c.cols, nullptr, &length, kCrLf), 12)
            << c.rows << " x " << c.cols;
        EXPECT_EQ(length, 7u);
    }
    // 357913941 lines of 6 columns and no separator: 2^31 - 1 bytes, the largest size.
    std::uint32_t length = 7;
    EXPECT_EQ(BuildBarcodeString(nullptr, 4 * 357913941, 6, nullptr, &length, ""), 0);
    EXPECT_EQ(length, 0x7FFFFFFFu);
    // 2^28 lines of 7 columns and a one-byte separator: 2^31 bytes, one too many.
    length = 7;
    EXPECT_EQ(BuildBarcodeString(nullptr, 1 << 30, 7, nullptr, &length, "x"), 12);
    EXPECT_EQ(length, 7u);
}

TEST(BarcodeStringLimits, NoRowsGiveEmptyString) {
    // Zero and negative row counts, down to INT32_MIN, all mean no lines.
    for (std::int32_t rows : {0, -1, -4, std::numeric_limits<std::int32_t>::min()}) {
        std::uint32_t length = 0;
        EXPECT_EQ(BuildBarcodeString(nullptr, rows, 10, nullptr, &length, kCrLf), 0);
        EXPECT_EQ(length, 1u) << rows;
        char out[4] = {'#', '#', '#', '#'};
        EXPECT_EQ(BuildBarcodeString(nullptr, rows, 10, out, &length, kCrLf), 0);
        // Only the NUL is written, so length is 0 and out[1] keeps its filler.
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(out[0], '\0');
        EXPECT_EQ(out[1], '#');
    }
}

TEST(BarcodeStringLimits, NegativeColumnsGiveOnlySeparators) {
    const std::uint8_t modules[1] = {1};
    std::uint32_t length = 0;
    // 8 rows give 2 lines with no digits, so only one separator and the NUL remain.
    ASSERT_EQ(BuildBarcodeString(modules, 8, -5, nullptr, &length, "|"), 0);
    EXPECT_EQ(length, 2u);
    char out[3] = {'#', '#', '#'};
    ASSERT_EQ(BuildBarcodeString(modules, 8, -5, out, &length, "|"), 0);
    EXPECT_EQ(std::string(out), "|");
}

// --- Reading one column -------------------------------------------------------------------

TEST(BarcodeStringGlyph, OnlyBitZeroCounts) {
    // One column, four rows: 0xFF and 0x03 are dark, 0xFE and 0x02 light.
    const std::uint8_t modules[] = {0xFF, 0xFE, 0x03, 0x02};
    // The top row lands in bit 3, giving binary 1010.
    EXPECT_EQ(GlyphValue(0, 0, modules, 1, 0), 0b1010);
}

TEST(BarcodeStringGlyph, MissingRowsAreNotCounted) {
    // Two columns, eight rows, all dark: line 1 covers rows 4-7.
    const std::vector<std::uint8_t> modules(16, 1);
    // Each missing row clears one bit from the bottom: 1111, 1110, 1100, 1000.
    const int expected[] = {15, 14, 12, 8};
    for (int missing = 0; missing < 4; ++missing) {
        EXPECT_EQ(GlyphValue(1, 1, modules.data(), 2, missing), expected[missing]) << missing;
    }
}

TEST(BarcodeStringGlyph, MissingRowsAreNotRead) {
    // A 5 x 3 matrix in a buffer of exactly 15 bytes: line 1 has rows 4 only.
    std::vector<std::uint8_t> modules(15, 0);
    modules[4 * 3 + 2] = 1;
    EXPECT_EQ(GlyphValue(1, 2, modules.data(), 3, 3), 8);
    EXPECT_EQ(GlyphValue(1, 1, modules.data(), 3, 3), 0);
}

} // namespace
