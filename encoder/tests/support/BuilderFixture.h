// Runs the encodation engine directly over input entries, for tests of the scheme steps.
#pragma once

#include "tilvane2/dmtxencode/EncodationBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using tilvane2::dmtxencode::InputEntry;

inline std::vector<InputEntry> Entries(const std::string& text) {
    return std::vector<InputEntry>(text.begin(), text.end());
}

struct BuilderRun {
    std::vector<std::uint8_t> codewords;
    int decidedSizeId = -1;
};

// Encodes the entries behind startCount header codewords (value 0) and returns what the
// engine wrote after them.
inline BuilderRun RunBuilder(const std::vector<InputEntry>& entries,
                             tilvane2::dmtxencode::EncodationPolicy policy, int sizeId = -1,
                             bool mayGrow = true, int startCount = 0) {
    using namespace tilvane2::dmtxencode;
    InputCursor cursor{entries.data(), static_cast<int>(entries.size()), 0};
    std::vector<std::uint8_t> buffer(kCodewordBufferSize, 0);
    EncodationBuilder builder(cursor, sizeId, mayGrow, buffer.data(), startCount, policy);
    builder.Run();
    return {std::vector<std::uint8_t>(buffer.begin() + startCount, buffer.begin() + builder.count),
            builder.decidedSizeId};
}

} // namespace testsupport
