// The symbols whose metafiles the Windows build's GDI and the native recorder both write, to be
// compared record by record.
#pragma once

#include <cstdint>
#include <string>

namespace capitest {

struct MetafileCase {
    const char* name;
    const char* data;
    std::uint32_t sizeID;
    std::int32_t moduleSize; // hundredths of a millimetre
    std::int32_t dpi;
    std::uint32_t fore;
    std::uint32_t back;
};

inline constexpr MetafileCase kMetafileCases[] = {
    {"small", "123456", 0x0500, 51, 600, 0x000000, 0xFFFFFF},
    {"label", "Label 0042 / lot 7", 30, 40, 300, 0x123456, 0xFEDCBA},
    {"rectangle", "RECTANGULAR 16X48", 29 | 0x8000, 25, 1200, 0x000000, 0xFFFFFF},
    {"one-pixel", "tiny modules", 30, 0, 96, 0x000080, 0xFFFFFF},
    {"largest", "", 23 | 0x0500, 33, 2400, 0x000000, 0xFFFFFF},
};

inline std::string MetafileFileName(const MetafileCase& c) {
    return std::string(c.name) + ".emf";
}

} // namespace capitest
