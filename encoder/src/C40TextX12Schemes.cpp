/*
 * Runs the C40, Text and X12 schemes through one loop, RunTripletScheme. The loop takes each
 * entry's values, packs them three at a time into two codewords once the pending count is a
 * multiple of three, and after each packing asks the policy whether to stay. At an entry the
 * scheme cannot hold, the loop rewinds over the entries still unpacked and leaves for ASCII. At
 * the end of input, the scheme's own end step may finish the symbol with a last pair or with ASCII
 * codewords instead of an unlatch.
 */
#include "tilvane2/dmtxencode/C40TextValues.h"
#include "tilvane2/dmtxencode/EncodationBuilder.h"
#include "tilvane2/dmtxencode/EndOfData.h"
#include "tilvane2/dmtxencode/Escapes.h"

namespace tilvane2::dmtxencode {

namespace {

// The values not yet packed and the entries they came from. Entries of three values keep the
// length's remainder, so a run of them can hold off packing to the end of the input.
struct ValueList {
    // Four values is the most one record holds, so the buffer fits the values of the whole input.
    std::uint8_t values[4 * kMaxInputEntries];
    int length = 0;
    // Entries whose values are not yet packed; LeaveForAscii rewinds the cursor by this many.
    int pendingEntries = 0;

    void Add(const ValueRecord& r) {
        for (int i = 0; i < r.count; ++i) {
            values[length++] = r.values[i];
        }
        ++pendingEntries;
    }
};

void PutTriple(EncodationBuilder& b, int v1, int v2, int v3) {
    // Every value is below 40, so the packed number is at most 64000 and fits two bytes; for
    // example 14, 15, 16 give 22400 + 600 + 16 + 1 = 23017, written as 89 and 233.
    const int packed = 1600 * v1 + 40 * v2 + v3 + 1;
    b.PutCodeword(static_cast<std::uint8_t>(packed / 256));
    b.PutCodeword(static_cast<std::uint8_t>(packed % 256));
}

void PackAll(EncodationBuilder& b, ValueList& list) {
    // Values past the last multiple of three would be dropped, which is why RunTripletScheme packs
    // only when length is a multiple of three.
    for (int i = 0; i + 2 < list.length; i += 3) {
        PutTriple(b, list.values[i], list.values[i + 1], list.values[i + 2]);
    }
    list.length = 0;
    list.pendingEntries = 0;
}

// The ASCII codeword of the character behind one value (3..39, or CR '*' '>' in X12).
std::uint8_t AsciiCodewordOfValue(int value, EncodationScheme scheme) {
    static constexpr char kX12Low[3] = {13, '*', '>'};
    int character;
    if (value < 3) {
        character = kX12Low[value];
    } else if (value == 3) {
        character = ' ';
    } else if (value <= 13) {
        character = '0' + value - 4;
    } else {
        character = (scheme == kSchemeText ? 'a' : 'A') + value - 14;
    }
    // An ASCII codeword is the character plus one; for example value 14 is 'A' in C40 or X12 and
    // 'a' in Text, giving codeword 66 or 98.
    return static_cast<std::uint8_t>(character + 1);
}

// Goes back over the unpacked entries, unlatches and writes ASCII while the policy still
// answers the scheme being left.
EncodationScheme LeaveForAscii(EncodationBuilder& b, EncodationScheme scheme,
                               const ValueList& list) {
    // The unpacked entries go back to the input so ASCII writes them again; triples already packed
    // stay.
    b.cursor.Rewind(list.pendingEntries);
    b.PutCodeword(kUnlatchToAscii);
    // ASCII goes on here only while the policy still answers the scheme just left; once it answers
    // anything else the loop stops, and Run's next step is ASCII.
    while (!b.cursor.AtEnd() && b.Ask(kSchemeAscii) == scheme) {
        b.PutAsciiChar();
    }
    return kSchemeAscii;
}

EncodationScheme EndC40OrText(EncodationBuilder& b, EncodationScheme scheme, ValueList& list) {
    const int n = b.count;
    // Two values left and FixSizeIfExactlyFull accepts two more codewords: the pair is padded with
    // value 0 and written without an unlatch.
    if (list.length == 2 && FixSizeIfExactlyFull(b, n + 2)) {
        PutTriple(b, list.values[0], list.values[1], 0);
        return kSchemeAscii;
    }
    // One value left and two codewords accepted: an unlatch, then that value as ASCII.
    if (list.length == 1 && FixSizeIfExactlyFull(b, n + 2)) {
        b.PutCodeword(kUnlatchToAscii);
        b.PutCodeword(AsciiCodewordOfValue(list.values[0], scheme));
        return kSchemeAscii;
    }
    // One value left and only one codeword accepted: the value as ASCII, with no unlatch.
    if (list.length == 1 && FixSizeIfExactlyFull(b, n + 1)) {
        b.PutCodeword(AsciiCodewordOfValue(list.values[0], scheme));
        return kSchemeAscii;
    }
    return LeaveForAscii(b, scheme, list);
}

EncodationScheme EndX12(EncodationBuilder& b, ValueList& list) {
    // X12 values come one per entry, so only a single leftover value can finish the symbol as one
    // ASCII codeword.
    if (list.length == 1 && FixSizeIfExactlyFull(b, b.count + 1)) {
        b.PutCodeword(AsciiCodewordOfValue(list.values[0], kSchemeX12));
        return kSchemeAscii;
    }
    return LeaveForAscii(b, kSchemeX12, list);
}

// What the scheme needs to know of one entry.
struct TripletScheme {
    EncodationScheme scheme;
    bool (*holds)(InputEntry e);
    void (*values)(InputEntry e, ValueRecord& out);
    EncodationScheme (*endOfData)(EncodationBuilder& b, EncodationScheme scheme, ValueList& list);
};

EncodationScheme RunTripletScheme(EncodationBuilder& b, const TripletScheme& t) {
    InputCursor& cursor = b.cursor;
    ValueList list;
    while (true) {
        if (cursor.AtEnd()) {
            return t.endOfData(b, t.scheme, list);
        }
        const InputEntry e = cursor.Peek();
        if (!t.holds(e)) {
            return LeaveForAscii(b, t.scheme, list);
        }
        ValueRecord r;
        t.values(e, r);
        list.Add(r);
        cursor.Advance();
        // Packing waits for a multiple of three, so a shift pair can leave one or two values for
        // the next entry to complete.
        if (list.length % 3 != 0) {
            continue;
        }
        PackAll(b, list);
        // Input ended exactly on a packed triple: when FixSizeIfExactlyFull accepts the current
        // count, no unlatch is written.
        if (cursor.AtEnd() && FixSizeIfExactlyFull(b, b.count)) {
            return kSchemeAscii;
        }
        const EncodationScheme next = b.Ask(t.scheme);
        if (next == t.scheme) {
            continue;
        }
        // The unlatch comes first, because the latch to the next scheme is an ASCII codeword.
        b.PutCodeword(kUnlatchToAscii);
        if (next != kSchemeAscii) {
            b.PutCodeword(LatchCodeword(next));
        }
        return next;
    }
}

bool C40OrTextHolds(InputEntry e) {
    // C40 and Text reach every entry except a raw codeword, using shifts for whatever is not
    // native.
    return !IsRawCodeword(e);
}
bool X12Holds(InputEntry e) {
    return IsX12Native(e);
}
void X12Values(InputEntry e, ValueRecord& out) {
    out.count = 1;
    out.values[0] = static_cast<std::uint8_t>(X12Value(e));
}
EncodationScheme EndX12Step(EncodationBuilder& b, EncodationScheme, ValueList& list) {
    return EndX12(b, list);
}

} // namespace

EncodationScheme EncodeC40(EncodationBuilder& b) {
    return RunTripletScheme(b, {kSchemeC40, C40OrTextHolds, C40Values, EndC40OrText});
}

EncodationScheme EncodeTextScheme(EncodationBuilder& b) {
    return RunTripletScheme(b, {kSchemeText, C40OrTextHolds, TextValues, EndC40OrText});
}

EncodationScheme EncodeX12(EncodationBuilder& b) {
    return RunTripletScheme(b, {kSchemeX12, X12Holds, X12Values, EndX12Step});
}

} // namespace tilvane2::dmtxencode
