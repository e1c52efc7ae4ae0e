/*
 * Assembles a complete enhanced metafile in memory. BuildEmf writes the header record as
 * little-endian 32-bit words through AppendUint32, then the padded description, then the caller's
 * records unchanged. The header's size fields are computed before anything is written, so they
 * cover the description padding and every record byte. The reference-device fields come from the
 * fixed ReferenceDevice constants and are the same for every file.
 */
#include "EmfHeader.h"

#include "EmfFormat.h"
#include "EmfRecordWriter.h"
#include "ReferenceDevice.h"

namespace compat::detail {

namespace {

// Keeps the two's-complement bits of a signed coordinate, so -1 is written as 0xFFFFFFFF.
std::uint32_t Field(LONG value) {
    return static_cast<std::uint32_t>(value);
}

void AppendRect(std::vector<std::uint8_t>& bytes, const RECT& rect) {
    for (LONG value : {rect.left, rect.top, rect.right, rect.bottom}) {
        AppendUint32(bytes, Field(value));
    }
}

// The description's UTF-16 units, padded with zeros to a whole number of 32-bit words.
void AppendDescription(std::vector<std::uint8_t>& bytes, const std::u16string& description) {
    // Each UTF-16 unit is written low byte first, matching the little-endian words around it.
    for (char16_t unit : description) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // Pads the whole vector, so this pads the description only because the 108-byte fixed header
    // before it is already word-aligned; 3 units give 6 bytes, rounded to 8.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
}

} // namespace

std::vector<std::uint8_t> BuildEmf(const EmfHeaderFields& header,
                                   const std::vector<std::uint8_t>& records) {
    // The same rounding as AppendDescription, done in advance; a 5-unit description is 10 bytes,
    // rounded to 12, so headerSize is 120.
    const std::uint32_t descriptionBytes =
        static_cast<std::uint32_t>((header.description.size() * 2 + 3) / 4 * 4);
    const std::uint32_t headerSize = emf::kHeaderFixedSize + descriptionBytes;
    const bool described = !header.description.empty();

    std::vector<std::uint8_t> bytes;
    bytes.reserve(headerSize + records.size());
    AppendUint32(bytes, emf::kHeader);
    AppendUint32(bytes, headerSize);
    AppendRect(bytes, header.bounds);
    AppendRect(bytes, header.frame);
    AppendUint32(bytes, emf::kSignature);
    AppendUint32(bytes, emf::kVersion);
    // Total file size: the header including the padded description, plus all record bytes.
    AppendUint32(bytes, static_cast<std::uint32_t>(headerSize + records.size()));
    AppendUint32(bytes, header.recordCount);
    // The 16-bit count widened to 32 bits fills the reserved half with zeros.
    AppendUint32(bytes, header.handleCount); // and the reserved 16 bits, zero
    // A count of UTF-16 units, not bytes.
    AppendUint32(bytes, static_cast<std::uint32_t>(header.description.size()));
    // The description starts right after the fixed part; with no description, its offset is
    // written as 0.
    AppendUint32(bytes, described ? emf::kHeaderFixedSize : 0);
    AppendUint32(bytes, 0); // palette entries
    AppendUint32(bytes, Field(ReferenceDevice::kPixelsWide));
    AppendUint32(bytes, Field(ReferenceDevice::kPixelsHigh));
    AppendUint32(bytes, Field(ReferenceDevice::kMillimetresWide));
    AppendUint32(bytes, Field(ReferenceDevice::kMillimetresHigh));
    AppendUint32(bytes, 0); // pixel format size
    AppendUint32(bytes, 0); // pixel format offset
    AppendUint32(bytes, 0); // no OpenGL records
    AppendUint32(bytes, Field(ReferenceDevice::kMicrometresWide));
    AppendUint32(bytes, Field(ReferenceDevice::kMicrometresHigh));
    AppendDescription(bytes, header.description);
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

} // namespace compat::detail
