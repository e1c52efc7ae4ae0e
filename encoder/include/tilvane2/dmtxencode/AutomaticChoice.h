// The automatic choice of encodation: seven tries, the smallest symbol wins.
#pragma once

#include "tilvane2/dmtxencode/Encode.h"

#include <array>

namespace tilvane2::dmtxencode {

struct EncodeCandidate {
    const char* name;
    EncodationPolicy policy; // null: the look-ahead choice
    IDmtxEncodeResult* result = nullptr;
    HRESULT status = S_OK;
};

using CandidateList = std::array<EncodeCandidate, 7>;

// The seven tries in their fixed order: look-ahead, ASCII, C40, EDIFACT, Text, Base 256, X12.
CandidateList MakeCandidates();

// Successful before failed; then rectangles before squares; then the smaller size id.
bool CandidateLess(const EncodeCandidate& a, const EncodeCandidate& b);

HRESULT EncodeAutomatic(const unsigned char* data, int length, SizeRequest request,
                        IDmtxEncodeResult** result);

} // namespace tilvane2::dmtxencode
