// The encoder's failure codes: facility 0x51, the number in the low 16 bits.
#pragma once

#include "compat/com_types.h"

namespace tilvane2::dmtxencode {

// Sets the top (failure) bit and facility 0x51 above the low 16 bits of number, and masks away any
// higher bits, so EncoderError(3) is 0x80510003 and EncoderError(0x10001) equals EncoderError(1).
constexpr HRESULT EncoderError(int number) {
    return static_cast<HRESULT>(0x80510000u | static_cast<unsigned>(number & 0xFFFF));
}

inline constexpr HRESULT kErrorDataTooLong = EncoderError(1);
inline constexpr HRESULT kErrorInvalidScheme = EncoderError(2);
inline constexpr HRESULT kErrorNoSymbolFits = EncoderError(3);
// Numbers 9 to 13 are the ones ParseStructuredAppend returns for a malformed structured append.
inline constexpr HRESULT kErrorAppendMissingField = EncoderError(9);
inline constexpr HRESULT kErrorAppendNoControlBlock = EncoderError(10);
inline constexpr HRESULT kErrorAppendBadSequence = EncoderError(11);
inline constexpr HRESULT kErrorAppendBadTotal = EncoderError(12);
inline constexpr HRESULT kErrorAppendInvalidField = EncoderError(13);
inline constexpr HRESULT kErrorNoProgress = EncoderError(100);

} // namespace tilvane2::dmtxencode
