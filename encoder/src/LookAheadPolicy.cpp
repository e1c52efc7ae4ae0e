/*
 * Chooses the next encodation scheme by estimating how many codewords each of six schemes would
 * spend on the entries ahead of the cursor. Counts start from the cost of staying in or latching
 * from the current scheme, and each entry adds a per-scheme weight. From the fourth entry on, a
 * clear winner ends the scan; at end of input the rounded totals decide.
 */
#include "tilvane2/dmtxencode/EncodationPolicy.h"

namespace tilvane2::dmtxencode {

namespace {

constexpr int kC40OnlyBelow = 45;
constexpr int kMinEntriesForDecision = 4;

// Estimated codewords for the entries counted so far, per scheme.
struct Counts {
    double ascii, c40, text, x12, edifact, base256;
};

Counts StartingCounts(EncodationScheme current) {
    // From ASCII, each other scheme costs one codeword and Base 256 costs 1.25. From any other
    // scheme, ASCII costs 1, the rest 2 and the current scheme nothing.
    if (current == kSchemeAscii) {
        return {0, 1, 1, 1, 1, 1.25};
    }
    Counts c{1, 2, 2, 2, 2, 2.25};
    switch (current) {
    case kSchemeC40:
        c.c40 = 0;
        break;
    case kSchemeText:
        c.text = 0;
        break;
    case kSchemeX12:
        c.x12 = 0;
        break;
    case kSchemeEdifact:
        c.edifact = 0;
        break;
    case kSchemeBase256:
        c.base256 = 0;
        break;
    default:
        break;
    }
    return c;
}

// Rounds half down: 1.5 gives 1, 1.75 gives 2. The same as std::ceil(v - 0.5) for the counts
// here (far below 2^63), without a call into the maths library.
double RoundHalfDown(double v) {
    const double x = v - 0.5;
    const double truncated = static_cast<double>(static_cast<long long>(x));
    return truncated < x ? truncated + 1 : truncated;
}

// C40 and Text use the same weights. A native entry costs 2/3, an extended one 8/3, a raw codeword
// 4 and any other entry 4/3.
double C40OrTextWeight(InputEntry e, bool native) {
    if (native) {
        return 2.0 / 3.0;
    }
    if (IsExtended(e)) {
        return 8.0 / 3.0;
    }
    if (IsRawCodeword(e)) {
        return 4;
    }
    return 4.0 / 3.0;
}

double X12Weight(InputEntry e) {
    if (!IsDataByte(e)) {
        return 4;
    }
    if (IsX12Native(e)) {
        return 2.0 / 3.0;
    }
    return IsExtended(e) ? 13.0 / 3.0 : 10.0 / 3.0;
}

double EdifactWeight(InputEntry e) {
    if (!IsDataByte(e)) {
        return 4;
    }
    if (IsEdifactNative(e)) {
        return 0.75;
    }
    return IsExtended(e) ? 4.25 : 3.25;
}

void AddEntry(Counts& c, InputEntry e) {
    // Two digits share one ASCII codeword, so each digit adds half. Any other entry first rounds
    // the pending count, then adds 1, or 2 if extended. Digits 1 and 2 then 'A' give 0.5, 1.0 and
    // then 1 + 1 = 2.
    if (IsDigit(e)) {
        c.ascii += 0.5;
    } else {
        c.ascii = RoundHalfDown(c.ascii) + (IsExtended(e) ? 2 : 1);
    }
    c.c40 += C40OrTextWeight(e, IsC40Native(e));
    c.text += C40OrTextWeight(e, IsTextNative(e));
    c.x12 += X12Weight(e);
    c.edifact += EdifactWeight(e);
    c.base256 += IsDataByte(e) ? 1 : 4;
}

bool AtMostAll(double v, double a, double b, double c, double d, double e) {
    return v <= a && v <= b && v <= c && v <= d && v <= e;
}
bool BelowAll(double v, double a, double b, double c, double d, double e) {
    return v < a && v < b && v < c && v < d && v < e;
}

// From C40 with C equal to X: X12 when a CR, '*' or '>' lies ahead past the next entry.
EncodationScheme X12LookFurther(const InputCursor& cursor, int k) {
    for (int offset = k + 2; !cursor.AtEnd(offset); ++offset) {
        const InputEntry e = cursor.Peek(offset);
        if (e == 13 || e == '*' || e == '>') {
            return kSchemeX12;
        }
    }
    return kSchemeC40;
}

// The decision once enough entries are counted; false when no scheme is clearly cheapest.
bool DecideInData(const Counts& n, const InputCursor& cursor, int k, EncodationScheme& out) {
    const double a = n.ascii, c = n.c40, t = n.text, x = n.x12, e = n.edifact, b = n.base256;
    // Order breaks ties. ASCII and Base 256 win when at least one codeword cheaper than every
    // other; EDIFACT, Text and X12 must be more than one cheaper.
    if (AtMostAll(a + 1, c, t, x, e, b)) {
        out = kSchemeAscii;
    } else if (AtMostAll(b + 1, a, c, t, x, e)) {
        out = kSchemeBase256;
    } else if (BelowAll(e + 1, a, c, t, x, b)) {
        out = kSchemeEdifact;
    } else if (BelowAll(t + 1, a, c, x, e, b)) {
        out = kSchemeText;
    } else if (BelowAll(x + 1, a, c, t, e, b)) {
        out = kSchemeX12;
    } else if (c + 1 < a && c + 1 < t && c + 1 < e && c + 1 < b && c <= x) {
        out = c < x ? kSchemeC40 : X12LookFurther(cursor, k);
    } else {
        return false;
    }
    return true;
}

EncodationScheme DecideAtEnd(const Counts& n) {
    // At the end, all totals are rounded, and the first scheme in this order that is no dearer
    // than the rest wins. C40 is the fallback.
    const double a = RoundHalfDown(n.ascii), c = RoundHalfDown(n.c40), t = RoundHalfDown(n.text),
                 x = RoundHalfDown(n.x12), e = RoundHalfDown(n.edifact),
                 b = RoundHalfDown(n.base256);
    if (AtMostAll(a, c, t, x, e, b)) {
        return kSchemeAscii;
    }
    if (AtMostAll(b, a, c, t, x, e)) {
        return kSchemeBase256;
    }
    if (AtMostAll(e, a, c, t, x, b)) {
        return kSchemeEdifact;
    }
    if (AtMostAll(t, a, c, x, e, b)) {
        return kSchemeText;
    }
    if (AtMostAll(x, a, c, t, e, b)) {
        return kSchemeX12;
    }
    return kSchemeC40;
}

} // namespace

EncodationScheme LookAheadPolicy(EncodationScheme current, const InputCursor& cursor) {
    Counts counts = StartingCounts(current);
    for (int k = 0;; ++k) {
        if (cursor.AtEnd(k)) {
            return DecideAtEnd(counts);
        }
        AddEntry(counts, cursor.Peek(k));
        EncodationScheme decided;
        // Nothing is decided before four entries are counted, so shorter input always ends in
        // DecideAtEnd.
        if (k + 1 >= kMinEntriesForDecision && DecideInData(counts, cursor, k, decided)) {
            return decided;
        }
    }
}

EncodationScheme C40ThenLookAhead(EncodationScheme current, const InputCursor& cursor) {
    // Cursor positions 0 to 44 always get C40.
    if (cursor.position < kC40OnlyBelow) {
        return kSchemeC40;
    }
    return LookAheadPolicy(current, cursor);
}

} // namespace tilvane2::dmtxencode
