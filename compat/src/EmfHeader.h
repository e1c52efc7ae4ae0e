// The header record of an enhanced metafile and the assembly of the whole file.
#pragma once

#include "compat/win32_types_posix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace compat::detail {

struct EmfHeaderFields {
    RECT bounds{};                 // inclusive, device pixels
    RECT frame{};                  // 0.01 mm
    std::u16string description;    // with its NULs; empty for none
    std::uint32_t recordCount = 0; // with the header and the end-of-file record
    std::uint16_t handleCount = 1;
};

// The header, then records (which end in the end-of-file record), as one file.
std::vector<std::uint8_t> BuildEmf(const EmfHeaderFields& header,
                                   const std::vector<std::uint8_t>& records);

} // namespace compat::detail
