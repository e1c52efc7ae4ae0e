// The encoder's entry: data and a SizeID word become a result object.
#pragma once

#include "tilvane2/EncodeResult.h"
#include "tilvane2/dmtxencode/EncodationPolicy.h"

namespace tilvane2::dmtxencode {

// The size part of a SizeID word.
struct SizeRequest {
    int sizeId;   // 0-29, or -1 AutoSquare, -2 AutoAny
    bool mayGrow; // larger sizes than sizeId may be used
};

inline constexpr int kAutoSquare = -1;
inline constexpr int kAutoAny = -2;

// SizeID word fields.
inline constexpr int kSizeByteAutoSquare = 30;
inline constexpr int kSizeByteAutoAny = 31;
inline constexpr unsigned kExactSizeBit = 0x8000;
inline constexpr int kSelectorShift = 8;
inline constexpr unsigned kSelectorMask = 0xF;

// On S_OK *result holds one reference to a new result object.
HRESULT EncodeBytes(const unsigned char* data, int length, int sizeID, IDmtxEncodeResult** result);

// With a policy: one encode (EncodeSingle); with none: the automatic choice of encodation.
HRESULT EncodeRequest(const unsigned char* data, int length, SizeRequest request,
                      IDmtxEncodeResult** result, EncodationPolicy policy);

// One encode with one policy; a null policy means the look-ahead choice.
HRESULT EncodeSingle(const unsigned char* data, int length, SizeRequest request,
                     IDmtxEncodeResult** result, EncodationPolicy policy);

} // namespace tilvane2::dmtxencode
