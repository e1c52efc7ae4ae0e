// The automatic choice done the long way: seven complete encodes, a stable sort, the first
// kept. The library's faster path must give exactly this.
#pragma once

#include "tilvane2/dmtxencode/AutomaticChoice.h"

#include <algorithm>

namespace testsupport {

inline HRESULT PlainAutomaticChoice(const unsigned char* data, int length,
                                    tilvane2::dmtxencode::SizeRequest request,
                                    tilvane2::IDmtxEncodeResult** result) {
    using namespace tilvane2::dmtxencode;
    CandidateList list = MakeCandidates();
    auto releaseAll = [&list] {
        for (EncodeCandidate& c : list) {
            if (c.result != nullptr) {
                c.result->Release();
            }
        }
    };
    for (EncodeCandidate& c : list) {
        c.status = EncodeSingle(data, length, request, &c.result, c.policy);
        const int number = c.status & 0xFFFF;
        if (number != 0 && number != 1 && number != 3 && number != 100) {
            const HRESULT status = c.status;
            releaseAll();
            return status;
        }
    }
    std::stable_sort(list.begin(), list.end(), CandidateLess);
    if (list[0].result != nullptr) {
        *result = list[0].result;
        (*result)->AddRef();
    }
    releaseAll();
    return list[0].status;
}

} // namespace testsupport
