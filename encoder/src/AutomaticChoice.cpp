#include "tilvane2/dmtxencode/AutomaticChoice.h"

#include "tilvane2/dmtxencode/EncodeSteps.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"
#include "tilvane2/dmtxencode/TryBounds.h"

#include <algorithm>

namespace tilvane2::dmtxencode {

namespace {

// Whether a symbol of size a is kept over one of size b found earlier.
bool SizeBeats(int a, int b) {
    if (IsRectangleId(a) != IsRectangleId(b)) {
        return IsRectangleId(a);
    }
    return a < b;
}

// The most codewords a later try may write and still beat `best`: the largest capacity of the
// sizes that beat it and that the request can reach.
int CodewordsToBeat(int best, SizeRequest request) {
    if (request.sizeId >= 0 && !request.mayGrow) {
        return 0; // every try gets the one size, and ties keep the earlier try
    }
    const bool rectanglesReachable = request.sizeId == kAutoAny || IsRectangleId(request.sizeId);
    int limit = 0;
    for (int id = 0; id < kSymbolSizeCount; ++id) {
        if ((rectanglesReachable || !IsRectangleId(id)) && SizeBeats(id, best)) {
            limit = std::max(limit, SymbolRecord(id).dataCodewords);
        }
    }
    return limit;
}

// Whether a fixed-scheme try must write more than limit codewords, and so cannot win.
bool CannotWin(const FixedTryBounds& bounds, EncodationPolicy policy, int limit) {
    EncodationScheme scheme;
    return SchemeOfFixedPolicy(policy, scheme) && bounds.bySchemeCodewords[scheme] > limit;
}

} // namespace

CandidateList MakeCandidates() {
    return {{{"0auto", nullptr},
             {"1ascii", FixedAsciiPolicy},
             {"2c40", FixedC40Policy},
             {"3edf", FixedEdifactPolicy},
             {"4text", FixedTextPolicy},
             {"5b256", FixedBase256Policy},
             {"6x12", FixedX12Policy}}};
}

bool CandidateLess(const EncodeCandidate& a, const EncodeCandidate& b) {
    if (a.result == nullptr) {
        return false;
    }
    if (b.result == nullptr) {
        return true;
    }
    return SizeBeats(a.result->GetSizeID(), b.result->GetSizeID());
}

// The same outcome as running every candidate through EncodeSingle and sorting with
// CandidateLess, with less work: the data is preprocessed once, a try stops as soon as it
// cannot win, a try whose lower bound already shows that it cannot win does not run, and only
// the winner gets error correction and placement.
HRESULT EncodeAutomatic(const unsigned char* data, int length, SizeRequest request,
                        IDmtxEncodeResult** result) {
    if (result == nullptr) {
        return E_POINTER;
    }
    request = NormaliseRequest(request);
    PreprocessedInput input;
    if (const HRESULT pre = Preprocess(data, length, input); FAILED(pre)) {
        return pre;
    }
    const FixedTryBounds bounds =
        BoundFixedTries(input.entries, input.entryCount, input.headerCount);
    SymbolCodewords symbols[2];
    SymbolCodewords* best = nullptr;
    HRESULT lookAheadStatus = S_OK;
    int limit = kMaxDataCodewords; // what a try may write and still beat the best
    for (const EncodeCandidate& c : MakeCandidates()) {
        SymbolCodewords* trial = best == &symbols[0] ? &symbols[1] : &symbols[0];
        if (best != nullptr && CannotWin(bounds, c.policy, limit)) {
            continue;
        }
        const HRESULT status = EncodeCodewords(input, request, c.policy, *trial, limit);
        if (c.policy == nullptr) {
            lookAheadStatus = status;
        }
        if (SUCCEEDED(status) && (best == nullptr || SizeBeats(trial->sizeId, best->sizeId))) {
            best = trial;
            limit = CodewordsToBeat(best->sizeId, request);
        }
    }
    if (best == nullptr) {
        return lookAheadStatus;
    }
    return BuildResult(*best, result);
}

} // namespace tilvane2::dmtxencode
