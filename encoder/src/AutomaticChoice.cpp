#include "tilvane2/dmtxencode/AutomaticChoice.h"

#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <algorithm>
#include <array>

namespace tilvane2::dmtxencode {

namespace {

using CandidateList = std::array<EncodeCandidate, 7>;

CandidateList MakeCandidates() {
    return {{{"0auto", nullptr},
             {"1ascii", FixedAsciiPolicy},
             {"2c40", FixedC40Policy},
             {"3edf", FixedEdifactPolicy},
             {"4text", FixedTextPolicy},
             {"5b256", FixedBase256Policy},
             {"6x12", FixedX12Policy}}};
}

// Failures that only drop a candidate: too much data, no size fits, no progress.
bool CandidateMayFail(HRESULT status) {
    const int number = status & 0xFFFF;
    return number == 0 || number == 1 || number == 3 || number == 100;
}

void ReleaseAll(CandidateList& candidates) {
    for (EncodeCandidate& c : candidates) {
        if (c.result != nullptr) {
            c.result->Release();
            c.result = nullptr;
        }
    }
}

} // namespace

bool CandidateLess(const EncodeCandidate& a, const EncodeCandidate& b) {
    if (a.result == nullptr) {
        return false;
    }
    if (b.result == nullptr) {
        return true;
    }
    const int sa = a.result->GetSizeID();
    const int sb = b.result->GetSizeID();
    if (IsRectangleId(sa) != IsRectangleId(sb)) {
        return IsRectangleId(sa);
    }
    return sa < sb;
}

HRESULT EncodeAutomatic(const unsigned char* data, int length, SizeRequest request,
                        IDmtxEncodeResult** result) {
    if (result == nullptr) {
        return E_POINTER;
    }
    CandidateList candidates = MakeCandidates();
    for (EncodeCandidate& c : candidates) {
        c.status = EncodeSingle(data, length, request, &c.result, c.policy);
        if (!CandidateMayFail(c.status)) {
            // Preprocessing faults stop the first try already; anything else (out of memory)
            // is returned as it came, never as the first try's success.
            const HRESULT status = c.status;
            ReleaseAll(candidates);
            return status;
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), CandidateLess);
    if (candidates[0].result != nullptr) {
        *result = candidates[0].result;
        (*result)->AddRef();
    }
    ReleaseAll(candidates);
    return candidates[0].status;
}

} // namespace tilvane2::dmtxencode
