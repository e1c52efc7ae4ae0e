// Encodes through the public entry and owns the result for the test.
#pragma once

#include "tilvane2/dmtxencode/Encode.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct ReleaseResult {
    // unique_ptr does not call the deleter on a null pointer, so a failed encode that leaves the
    // result null never reaches Release.
    void operator()(tilvane2::IDmtxEncodeResult* r) const { r->Release(); }
};
using ResultPtr = std::unique_ptr<tilvane2::IDmtxEncodeResult, ReleaseResult>;

struct Encoded {
    HRESULT status;
    ResultPtr result;

    // The returned pointer is borrowed and is valid only while result lives. It is nullptr when
    // there is no result or the interface is missing.
    tilvane2::I2DBitPattern* Pattern() const {
        void* p = nullptr;
        if (!result || result->QueryInterface(tilvane2::IID_I2DBitPattern, &p) != S_OK) {
            return nullptr;
        }
        auto* pattern = static_cast<tilvane2::I2DBitPattern*>(p);
        // This gives back the reference QueryInterface added, so the count is as it was before the
        // call.
        pattern->Release(); // the result keeps the object alive
        return pattern;
    }
    std::vector<std::uint8_t> Codewords() const {
        // This expects a non-null result, so call it only after checking status.
        const unsigned char* c = result->GetCodewords();
        return {c, c + result->GetCodewordCount()};
    }
};

inline Encoded Encode(const std::string& data, unsigned sizeIdWord) {
    tilvane2::IDmtxEncodeResult* raw = nullptr;
    const HRESULT status = tilvane2::dmtxencode::EncodeBytes(
        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()),
        static_cast<int>(sizeIdWord), &raw);
    // The status is kept next to the result so tests can check failures where raw stays null.
    return {status, ResultPtr(raw)};
}

// A SizeID word from its fields.
inline unsigned SizeWord(int sizeByte, int selector, bool exact = false) {
    // The size byte takes bits 0 to 7, the selector starts at bit 8, and exact sets bit 15. Worked
    // example: SizeWord(10, 5, true) is 10 | 0x500 | 0x8000, which is 0x850A.
    return static_cast<unsigned>(sizeByte & 0xFF) | static_cast<unsigned>(selector) << 8 |
           (exact ? 0x8000u : 0u);
}

inline constexpr int kSelectorAscii = 5;
inline constexpr int kSelectorBase256 = 6;

} // namespace testsupport
