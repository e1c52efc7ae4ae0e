/*
 * Maps one input entry to the values C40, Text or X12 pack three at a time into a pair of
 * codewords. C40Values and TextValues clear the record and share SetValues, which differs between
 * them only in which letter case is native. An entry above 127 gets the Shift 2 upper-shift pair,
 * followed by the values of the entry minus 128.
 */
#include "tilvane2/dmtxencode/C40TextValues.h"

namespace tilvane2::dmtxencode {

namespace {

constexpr std::uint8_t kShift1 = 0;
constexpr std::uint8_t kShift2 = 1;
constexpr std::uint8_t kShift3 = 2;
constexpr std::uint8_t kShift2Fnc1 = 27;
constexpr std::uint8_t kShift2UpperShift = 30;

// The record must hold four values: an extended entry pushes two before the up to two values of
// its low half.
void Push(ValueRecord& out, int value) {
    out.values[out.count++] = static_cast<std::uint8_t>(value);
}

// The values both sets share: control characters, punctuation, FNC1 and upper shift.
// C40 holds capitals directly and Text small letters; the other case takes Shift 3.
void SetValues(InputEntry e, ValueRecord& out, bool upperIsNative) {
    if (IsFnc1(e)) {
        Push(out, kShift2);
        Push(out, kShift2Fnc1);
    } else if (IsExtended(e)) {
        Push(out, kShift2);
        Push(out, kShift2UpperShift);
        SetValues(static_cast<InputEntry>(e - 128), out, upperIsNative);
    } else if (e == ' ') {
        Push(out, 3);
    } else if (IsDigit(e)) {
        // Digits '0'..'9' (48..57) give 4..13, after space's 3.
        Push(out, e - 44);
    } else if (IsUpper(e)) {
        if (upperIsNative) {
            // Native capitals give 14..39; for example 'A' is 65 - 51 = 14.
            Push(out, e - 51);
        } else {
            Push(out, kShift3);
            Push(out, e - 64);
        }
    } else if (IsLower(e)) {
        if (upperIsNative) {
            Push(out, kShift3);
            Push(out, e - 96);
        } else {
            // Native small letters also give 14..39; for example 'a' is 97 - 83 = 14.
            Push(out, e - 83);
        }
    } else if (e < 32) {
        Push(out, kShift1);
        Push(out, e);
    } else if (e <= 47) {
        Push(out, kShift2);
        Push(out, e - 33);
    } else if (e <= 64) {
        Push(out, kShift2);
        Push(out, e - 43);
    } else if (e <= 95) {
        Push(out, kShift2);
        Push(out, e - 69);
    } else {
        Push(out, kShift3);
        Push(out, e - 96); // 96 and 123..127
    }
}

} // namespace

void C40Values(InputEntry e, ValueRecord& out) {
    out.count = 0;
    SetValues(e, out, true);
}

void TextValues(InputEntry e, ValueRecord& out) {
    out.count = 0;
    SetValues(e, out, false);
}

// The default branch gives digits 4..13 and capitals 14..39, so the caller must pass only entries
// that X12 holds.
int X12Value(InputEntry e) {
    switch (e) {
    case 13:
        return 0;
    case '*':
        return 1;
    case '>':
        return 2;
    case ' ':
        return 3;
    default:
        return IsDigit(e) ? e - 44 : e - 51;
    }
}

} // namespace tilvane2::dmtxencode
