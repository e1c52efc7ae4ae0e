// The encodation engine: runs the scheme steps over the input entries and writes codewords.
#pragma once

#include "tilvane2/dmtxencode/EncodationPolicy.h"
#include "tilvane2/dmtxencode/InputCursor.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <cstdint>

namespace tilvane2::dmtxencode {

inline constexpr int kMaxBase256Run = 1555;

struct EncodationBuilder {
    struct out_of_capacity_error {};
    struct policy_toomany_retries {};

    InputCursor& cursor;
    std::uint8_t* codewords; // kCodewordBufferSize bytes, owned by the caller
    int count;
    int sizeId;
    bool mayGrow;
    int decidedSizeId = -1;
    // Writes beyond kMaxDataCodewords throw out_of_capacity_error. A caller that only wants
    // this encode if it needs at most codewordLimit codewords (the automatic choice, looking for
    // a smaller symbol than the best so far) sets a smaller limit. The encode is then abandoned
    // instead of failing with an exception, which costs more than the encode itself: a write
    // beyond the limit is dropped, and so is the no-progress failure, and Run stops.
    int codewordLimit = kMaxDataCodewords;
    bool abandoned = false;

    bool OnlyWantsAWinner() const { return codewordLimit < kMaxDataCodewords; }
    EncodationPolicy policy;

    EncodationBuilder(InputCursor& cursor, int sizeId, bool mayGrow, std::uint8_t* codewords,
                      int startCount, EncodationPolicy policy);

    // Encodes the whole input; throws one of the two exceptions above.
    void Run();

    EncodationScheme Ask(EncodationScheme current) const { return policy(current, cursor); }

    void PutCodeword(std::uint8_t value);
    // Writes the entry at the cursor as ASCII (no digit pairs) and advances.
    void PutAsciiChar();
    // Four 6-bit values as up to three codewords; an unlatch value 31 ends the group early.
    void PutEdifactQuad(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    // The Base 256 length field at 1-based stream position `position`, which it moves on.
    void PutBase256Length(int length, int& position);

    // The symbol that the size request gives for that many codewords; false above 1558.
    bool SymbolForCount(int codewordCount, SymbolAttributes& out) const;
};

std::uint8_t LatchCodeword(EncodationScheme scheme);

// The ASCII codeword of two digits.
constexpr std::uint8_t DigitPairCodeword(InputEntry first, InputEntry second) {
    return static_cast<std::uint8_t>(130 + 10 * (first - '0') + (second - '0'));
}

// The ASCII codewords of one entry, digits unpaired: FNC1 and raw codewords as they stand, a
// byte below 128 as itself + 1, a byte from 128 as upper shift and the byte - 127. Returns 1 or 2.
int AsciiCodewordsOf(InputEntry e, std::uint8_t (&out)[2]);

// The 255-state randomising of Base 256 codewords at 1-based stream position p.
std::uint8_t Randomise255(int value, int p);

// The scheme steps: each is entered with its latch written and returns the next scheme.
EncodationScheme EncodeAscii(EncodationBuilder& builder);
EncodationScheme EncodeBase256(EncodationBuilder& builder);
EncodationScheme EncodeC40(EncodationBuilder& builder);
EncodationScheme EncodeTextScheme(EncodationBuilder& builder);
EncodationScheme EncodeX12(EncodationBuilder& builder);
EncodationScheme EncodeEdifact(EncodationBuilder& builder);

} // namespace tilvane2::dmtxencode
