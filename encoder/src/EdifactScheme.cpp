/*
 * Runs the EDIFACT scheme: entries it holds go into groups of four 6-bit values, each full group
 * is written as three codewords, and the policy is asked after each full group. Leaving normally
 * takes the unlatch value 31. Where a short ASCII tail, or the last partial group, fills the
 * symbol exactly, those are written as ASCII codewords instead. AsciiTailCodewords counts the
 * ASCII codewords the rest of the input would need, giving -1 once there are more than two, and
 * the leaving paths decide from that count.
 */
#include "tilvane2/dmtxencode/EncodationBuilder.h"
#include "tilvane2/dmtxencode/EndOfData.h"

namespace tilvane2::dmtxencode {

namespace {

constexpr std::uint8_t kEdifactUnlatch = 31;
constexpr std::uint8_t kFirstPad = 129;

struct Group {
    std::uint8_t values[4] = {};
    int size = 0;
};

// Only the low six bits are kept, so values below 32 came from 64..95 and get 64 back; for example
// 'A' (65) is held as 1 and written as codeword 66.
std::uint8_t AsciiCodewordOfValue(std::uint8_t value) {
    const int character = value < 32 ? value + 64 : value;
    return static_cast<std::uint8_t>(character + 1);
}

void PutGroupAsAscii(EncodationBuilder& b, const Group& g) {
    for (int i = 0; i < g.size; ++i) {
        b.PutCodeword(AsciiCodewordOfValue(g.values[i]));
    }
}

// Unlatch in the first free place, 31 in every later one.
EncodationScheme CloseGroup(EncodationBuilder& b, Group g) {
    // Every free place gets 31, so PutEdifactQuad sees an unlatch in the first free place and
    // writes only the codewords up to it.
    for (int i = g.size; i < 4; ++i) {
        g.values[i] = kEdifactUnlatch;
    }
    b.PutEdifactQuad(g.values[0], g.values[1], g.values[2], g.values[3]);
    return kSchemeAscii;
}

void SkipToEnd(InputCursor& cursor) {
    cursor.position = cursor.length;
}

// After a full group, when the policy answers ASCII.
EncodationScheme LeaveAfterGroup(EncodationBuilder& b) {
    std::uint8_t tail[2];
    // k is the number of ASCII codewords the rest of the input needs, or -1 when that is more than
    // two.
    const int k = AsciiTailCodewords(b.cursor, tail[0], tail[1]);
    const int n = b.count;
    if ((k == 1 || k == 2) && FixSizeIfExactlyFull(b, n + k)) {
        for (int i = 0; i < k; ++i) {
            b.PutCodeword(tail[i]);
        }
        SkipToEnd(b.cursor);
        return kSchemeAscii;
    }
    // One tail codeword with two places free: the tail, then the first pad.
    if (k == 1 && FixSizeIfExactlyFull(b, n + 2)) {
        b.PutCodeword(tail[0]);
        b.PutCodeword(kFirstPad);
        SkipToEnd(b.cursor);
        return kSchemeAscii;
    }
    // Otherwise a group holding only the unlatch, which PutEdifactQuad writes as a single
    // codeword; the rest of the input goes on in ASCII.
    b.PutEdifactQuad(kEdifactUnlatch, 0, 0, 0);
    return kSchemeAscii;
}

// At an entry EDIFACT cannot hold: a short ASCII tail may finish the symbol without an unlatch.
EncodationScheme LeaveAtOutsideEntry(EncodationBuilder& b, const Group& g) {
    std::uint8_t tail[2];
    const int k = AsciiTailCodewords(b.cursor, tail[0], tail[1]);
    // The partial group is also written as ASCII, so group and tail together must come to at most
    // two codewords, for example one grouped value and one tail codeword.
    if (k >= 1 && k + g.size <= 2 && FixSizeIfExactlyFull(b, b.count + k + g.size)) {
        PutGroupAsAscii(b, g);
        for (int i = 0; i < k; ++i) {
            b.PutCodeword(tail[i]);
        }
        SkipToEnd(b.cursor);
        return kSchemeAscii;
    }
    return CloseGroup(b, g);
}

EncodationScheme EndOfEdifactData(EncodationBuilder& b, const Group& g) {
    const int n = b.count;
    SymbolAttributes s;
    // A group of three always closes as a quad, written as three codewords with the unlatch in its
    // last place; a count beyond every symbol closes the same way.
    if (g.size == 3 || !b.SymbolForCount(n + g.size, s)) {
        return CloseGroup(b, g);
    }
    // The group as ASCII exactly fills the symbol SymbolForCount chose, so no unlatch is written
    // and that size is recorded.
    if (s.dataCodewords == n + g.size) {
        PutGroupAsAscii(b, g);
        b.decidedSizeId = s.sizeId;
        return kSchemeAscii;
    }
    if (g.size == 1 && FixSizeIfExactlyFull(b, n + 2)) {
        PutGroupAsAscii(b, g);
        b.PutCodeword(kFirstPad);
        return kSchemeAscii;
    }
    const int left = s.dataCodewords - n;
    // An empty group with one or two places left: pads fill them instead of an unlatch.
    if (g.size == 0 && (left == 1 || left == 2)) {
        for (int i = 0; i < left; ++i) {
            b.PutCodeword(kFirstPad);
        }
        b.decidedSizeId = s.sizeId;
        return kSchemeAscii;
    }
    return CloseGroup(b, g);
}

} // namespace

int AsciiTailCodewords(const InputCursor& cursor, std::uint8_t& first, std::uint8_t& second) {
    std::uint8_t collected[2] = {0, 0};
    int count = 0;
    auto collect = [&](int codeword) {
        if (count < 2) {
            collected[count] = static_cast<std::uint8_t>(codeword);
        }
        ++count;
    };
    // The walk stops once more than two codewords are counted, which is already enough to reject
    // the tail.
    for (int k = 0; !cursor.AtEnd(k) && count <= 2; ++k) {
        const InputEntry e = cursor.Peek(k);
        // A digit pair takes one codeword, as it does in the ASCII step.
        if (IsDigit(e) && !cursor.AtEnd(k + 1) && IsDigit(cursor.Peek(k + 1))) {
            collect(DigitPairCodeword(e, cursor.Peek(k + 1)));
            ++k;
            continue;
        }
        std::uint8_t ascii[2];
        const int n = AsciiCodewordsOf(e, ascii);
        for (int i = 0; i < n; ++i) {
            collect(ascii[i]);
        }
    }
    if (count > 2) {
        return -1;
    }
    first = collected[0];
    second = collected[1];
    return count;
}

EncodationScheme EncodeEdifact(EncodationBuilder& b) {
    InputCursor& cursor = b.cursor;
    Group g;
    while (true) {
        if (cursor.AtEnd()) {
            return EndOfEdifactData(b, g);
        }
        const InputEntry e = cursor.Peek();
        if (!IsEdifactNative(e)) {
            return LeaveAtOutsideEntry(b, g);
        }
        g.values[g.size++] = static_cast<std::uint8_t>(e & 63);
        cursor.Advance();
        if (g.size < 4) {
            continue;
        }
        b.PutEdifactQuad(g.values[0], g.values[1], g.values[2], g.values[3]);
        g.size = 0;
        const EncodationScheme next = b.Ask(kSchemeEdifact);
        if (next == kSchemeEdifact) {
            continue;
        }
        if (next == kSchemeAscii) {
            return LeaveAfterGroup(b);
        }
        // Leaving for a scheme other than ASCII: a lone unlatch, then that scheme's latch written
        // as an ASCII codeword.
        b.PutEdifactQuad(kEdifactUnlatch, 0, 0, 0);
        b.PutCodeword(LatchCodeword(next));
        return next;
    }
}

} // namespace tilvane2::dmtxencode
