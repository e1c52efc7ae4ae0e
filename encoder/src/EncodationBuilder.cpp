/*
 * Drives encodation: Run starts in ASCII and calls each scheme's step in turn, each step returning
 * the scheme to run next, until the input ends or the try is abandoned. The builder holds the
 * cursor into the input and the write count into the caller's codeword buffer. Every write goes
 * through PutCodeword, which at codewordLimit abandons the try when OnlyWantsAWinner holds and
 * throws otherwise. The rest are helpers the steps share: ASCII codewords of an entry, packed
 * EDIFACT groups, Base 256 lengths and randomising, latch codewords, and symbol lookup.
 */
#include "tilvane2/dmtxencode/EncodationBuilder.h"

namespace tilvane2::dmtxencode {

namespace {

// Steps that consume no input, such as latching straight back, may happen seven times in a row
// before the run gives up.
constexpr int kMaxIdleSteps = 7;
constexpr std::uint8_t kUpperShift = 235;

EncodationScheme RunStep(EncodationScheme scheme, EncodationBuilder& builder) {
    switch (scheme) {
    case kSchemeAscii:
        return EncodeAscii(builder);
    case kSchemeC40:
        return EncodeC40(builder);
    case kSchemeText:
        return EncodeTextScheme(builder);
    case kSchemeX12:
        return EncodeX12(builder);
    case kSchemeEdifact:
        return EncodeEdifact(builder);
    case kSchemeBase256:
        return EncodeBase256(builder);
    }
    // A scheme not listed comes back unchanged and consumes nothing, so the idle count ends the
    // run.
    return scheme;
}

} // namespace

EncodationBuilder::EncodationBuilder(InputCursor& cursor, int sizeId, bool mayGrow,
                                     std::uint8_t* codewords, int startCount,
                                     EncodationPolicy policy)
    : cursor(cursor), codewords(codewords), count(startCount), sizeId(sizeId), mayGrow(mayGrow),
      policy(policy != nullptr ? policy : LookAheadPolicy) {}

void EncodationBuilder::Run() {
    // Empty input writes nothing, not even an ASCII codeword.
    if (cursor.AtEnd()) {
        return;
    }
    EncodationScheme scheme = kSchemeAscii;
    int idle = 0;
    while (true) {
        const int before = cursor.position;
        scheme = RunStep(scheme, *this);
        if (cursor.position == before) {
            // At the eighth step in a row that consumed nothing, a try that only needs to win is
            // dropped quietly; any other run throws.
            if (idle == kMaxIdleSteps) {
                if (OnlyWantsAWinner()) {
                    abandoned = true;
                    return;
                }
                throw policy_toomany_retries{};
            }
            ++idle;
        } else {
            idle = 0;
        }
        if (cursor.AtEnd() || abandoned) {
            return;
        }
    }
}

void EncodationBuilder::PutCodeword(std::uint8_t value) {
    if (count >= codewordLimit) {
        if (OnlyWantsAWinner()) {
            abandoned = true;
            return;
        }
        throw out_of_capacity_error{};
    }
    codewords[count++] = value;
}

void EncodationBuilder::PutAsciiChar() {
    std::uint8_t ascii[2];
    const int n = AsciiCodewordsOf(cursor.Peek(), ascii);
    for (int i = 0; i < n; ++i) {
        PutCodeword(ascii[i]);
    }
    cursor.Advance();
}

void EncodationBuilder::PutEdifactQuad(std::uint8_t a, std::uint8_t b, std::uint8_t c,
                                       std::uint8_t d) {
    constexpr std::uint8_t kUnlatch = 31;
    // Four 6-bit values make 24 bits, written high byte first; for example 1, 2, 3, 4 give
    // 0x0420C4, which is codewords 4, 32 and 196.
    const std::uint32_t bits =
        (a & 0x3Fu) << 18 | (b & 0x3Fu) << 12 | (c & 0x3Fu) << 6 | (d & 0x3Fu);
    PutCodeword(static_cast<std::uint8_t>(bits >> 16));
    // An unlatch ends the group: only the codewords up to and including the one that holds its
    // bits are written.
    if (a == kUnlatch) {
        return;
    }
    PutCodeword(static_cast<std::uint8_t>(bits >> 8));
    if (b == kUnlatch) {
        return;
    }
    PutCodeword(static_cast<std::uint8_t>(bits));
}

void EncodationBuilder::PutBase256Length(int length, int& position) {
    if (length < 0 || length > kMaxBase256Run) {
        return;
    }
    // Lengths below 250 take one codeword and longer ones take two; for example 300 gives 250 and
    // 50 before randomising.
    if (length < 250) {
        PutCodeword(Randomise255(length, position));
        position += 1;
        return;
    }
    PutCodeword(Randomise255(length / 250 + 249, position));
    PutCodeword(Randomise255(length % 250, position + 1));
    position += 2;
}

bool EncodationBuilder::SymbolForCount(int codewordCount, SymbolAttributes& out) const {
    // Past the largest capacity, symbol 0 is returned together with false.
    if (codewordCount > kMaxDataCodewords) {
        out = LookupSymbol(0);
        return false;
    }
    int id;
    // A fixed size stays as given, or grows to fit when mayGrow allows it; otherwise
    // SmallestSymbolFor picks a size, with a flag that is true when sizeId is -2.
    if (sizeId >= 0) {
        id = mayGrow ? GrowSymbolFrom(codewordCount, sizeId) : sizeId;
    } else {
        id = SmallestSymbolFor(codewordCount, sizeId == -2);
    }
    out = LookupSymbol(id < 0 ? 0 : id);
    return true;
}

std::uint8_t LatchCodeword(EncodationScheme scheme) {
    switch (scheme) {
    case kSchemeC40:
        return 230;
    case kSchemeText:
        return 239;
    case kSchemeX12:
        return 238;
    case kSchemeEdifact:
        return 240;
    default:
        return 231;
    }
}

int AsciiCodewordsOf(InputEntry e, std::uint8_t (&out)[2]) {
    if (!IsDataByte(e)) {
        out[0] = EntryCodeword(e);
        return 1;
    }
    // Below 128 the codeword is the value plus one; above that comes the upper shift, then the
    // value minus 127, so 200 gives 235 and 73.
    if (e < 128) {
        out[0] = static_cast<std::uint8_t>(e + 1);
        return 1;
    }
    out[0] = kUpperShift;
    out[1] = static_cast<std::uint8_t>(e - 127);
    return 2;
}

std::uint8_t Randomise255(int value, int p) {
    // For example, value 5 at position 1 gives 5 + 149 + 1 = 155; a sum above 255 wraps by
    // subtracting 256.
    const int t = value + (149 * p) % 255 + 1;
    return static_cast<std::uint8_t>(t <= 255 ? t : t - 256);
}

} // namespace tilvane2::dmtxencode
