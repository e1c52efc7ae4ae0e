// Preprocessed input entries and the character classes the schemes test them by.
//
// An entry is 16 bits: high byte 0 is one data byte (the low byte); 0xE800 is FNC1; any other
// entry is a raw codeword (the high byte) written unchanged, such as an ECI designator and its
// value. Raw codewords carry a mark in the low byte so that a raw 232 (0xE801) never reads as
// FNC1.
#pragma once

#include <cstdint>

namespace tilvane2::dmtxencode {

using InputEntry = std::uint16_t;

inline constexpr InputEntry kFnc1Entry = 0xE800;
inline constexpr InputEntry kRawCodewordMark = 0x01;
inline constexpr std::uint8_t kFnc1Codeword = 232;

constexpr InputEntry RawCodewordEntry(std::uint8_t codeword) {
    return static_cast<InputEntry>(codeword << 8 | kRawCodewordMark);
}

constexpr bool IsDataByte(InputEntry e) {
    return (e >> 8) == 0;
}
constexpr bool IsFnc1(InputEntry e) {
    return e == kFnc1Entry;
}
constexpr bool IsRawCodeword(InputEntry e) {
    return !IsDataByte(e) && !IsFnc1(e);
}
// The codeword that FNC1 or a raw codeword entry stands for.
constexpr std::uint8_t EntryCodeword(InputEntry e) {
    return static_cast<std::uint8_t>(e >> 8);
}

constexpr bool IsDigit(InputEntry e) {
    return e >= '0' && e <= '9';
}
constexpr bool IsUpper(InputEntry e) {
    return e >= 'A' && e <= 'Z';
}
constexpr bool IsLower(InputEntry e) {
    return e >= 'a' && e <= 'z';
}
constexpr bool IsExtended(InputEntry e) {
    return e >= 128 && e <= 255;
}
constexpr bool IsC40Native(InputEntry e) {
    return e == ' ' || IsDigit(e) || IsUpper(e);
}
constexpr bool IsTextNative(InputEntry e) {
    return e == ' ' || IsDigit(e) || IsLower(e);
}
constexpr bool IsX12Native(InputEntry e) {
    return e == 13 || e == '*' || e == '>' || e == ' ' || IsDigit(e) || IsUpper(e);
}
constexpr bool IsEdifactNative(InputEntry e) {
    return e >= 32 && e <= 94;
}

} // namespace tilvane2::dmtxencode
