/*
 * Decodes enhanced-metafile bytes for the tests: little-endian reads that fail the current test
 * instead of reading past the end, splitting into records made of a type and 32-bit body words,
 * the UTF-16 description named by the header, and fetching a closed metafile's bytes. operator==
 * and PrintTo let gtest compare and print records in expectations.
 */
#include "EmfReading.h"

#include <gtest/gtest.h>

#include <ostream>

namespace compat::testing {

bool operator==(const EmfRecord& a, const EmfRecord& b) {
    return a.type == b.type && a.fields == b.fields;
}

void PrintTo(const EmfRecord& record, std::ostream* out) {
    *out << "{type " << record.type << ":";
    for (std::uint32_t field : record.fields) {
        *out << " " << static_cast<std::int32_t>(field);
    }
    *out << "}";
}

std::uint32_t Uint32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    if (offset + 4 > bytes.size()) {
        ADD_FAILURE() << "reading past the end at " << offset;
        // Returning 0 after the failure lets the caller carry on.
        return 0;
    }
    std::uint32_t value = 0;
    // The highest byte is taken first: bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(Uint32At(bytes, offset));
}

RECT RectAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return RECT{Int32At(bytes, offset), Int32At(bytes, offset + 4), Int32At(bytes, offset + 8),
                Int32At(bytes, offset + 12)};
}

std::vector<EmfRecord> ReadRecords(const std::vector<std::uint8_t>& bytes) {
    std::vector<EmfRecord> records;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // Each record holds its type at offset and its size at offset + 4.
        const std::uint32_t size = Uint32At(bytes, offset + 4);
        // The subtraction cannot wrap, since the loop runs only while offset < size. A size of 8
        // gives a record with no fields.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - offset) {
            ADD_FAILURE() << "bad record size " << size << " at " << offset;
            break;
        }
        EmfRecord record{Uint32At(bytes, offset), {}};
        for (std::size_t field = offset + 8; field < offset + size; field += 4) {
            record.fields.push_back(Uint32At(bytes, field));
        }
        records.push_back(record);
        offset += size;
    }
    return records;
}

std::u16string DescriptionOf(const std::vector<std::uint8_t>& bytes) {
    const std::uint32_t length = Uint32At(bytes, header::kDescriptionLength);
    const std::uint32_t offset = Uint32At(bytes, header::kDescriptionOffset);
    // The length is widened to size_t before it is doubled, so a large count cannot wrap the
    // check.
    if (offset + 2 * std::size_t{length} > bytes.size()) {
        ADD_FAILURE() << "description past the end";
        return {};
    }
    std::u16string description;
    for (std::uint32_t i = 0; i < length; ++i) {
        description +=
            static_cast<char16_t>(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
    }
    return description;
}

std::vector<std::uint8_t> BitsOf(HENHMETAFILE metafile) {
    // The first call, with a null buffer, only asks for the size; the second copies the bytes.
    std::vector<std::uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    const UINT copied = GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    EXPECT_EQ(copied, bytes.size());
    return bytes;
}

} // namespace compat::testing

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const RECT& rect) {
    return out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
               << ")";
}
