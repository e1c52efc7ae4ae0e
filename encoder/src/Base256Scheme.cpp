#include "tilvane2/dmtxencode/EncodationBuilder.h"

#include <array>

namespace tilvane2::dmtxencode {

namespace {

// Collects the run of data bytes that Base 256 is to hold; returns the scheme after it.
EncodationScheme CollectRun(EncodationBuilder& b, std::array<std::uint8_t, kMaxBase256Run>& run,
                            int& length) {
    InputCursor& cursor = b.cursor;
    while (!cursor.AtEnd()) {
        const InputEntry e = cursor.Peek();
        if (!IsDataByte(e)) {
            return kSchemeAscii;
        }
        const EncodationScheme next = b.Ask(kSchemeBase256);
        if (next != kSchemeBase256) {
            return next;
        }
        if (length == kMaxBase256Run) {
            throw EncodationBuilder::out_of_capacity_error{};
        }
        run[length++] = static_cast<std::uint8_t>(e);
        cursor.Advance();
    }
    return kSchemeAscii;
}

// A length field of 0 means "to the end of the symbol" to a reader, so a run that holds nothing
// (the policy leaves before the first byte) takes back its latch, which the step before wrote
// last, and goes on from ASCII.
EncodationScheme LeaveEmptyRun(EncodationBuilder& b, EncodationScheme next) {
    if (b.count > 0 && b.codewords[b.count - 1] == LatchCodeword(kSchemeBase256)) {
        --b.count;
    }
    if (next != kSchemeAscii) {
        b.PutCodeword(LatchCodeword(next));
    }
    return next;
}

} // namespace

EncodationScheme EncodeBase256(EncodationBuilder& b) {
    std::array<std::uint8_t, kMaxBase256Run> run;
    int length = 0;
    const EncodationScheme next = CollectRun(b, run, length);
    if (length == 0) {
        return LeaveEmptyRun(b, next);
    }

    int position = b.count + 1;
    b.PutBase256Length(length, position);
    for (int i = 0; i < length; ++i) {
        b.PutCodeword(Randomise255(run[i], position + i));
    }
    if (next != kSchemeAscii) {
        b.PutCodeword(LatchCodeword(next));
    }
    return next;
}

} // namespace tilvane2::dmtxencode
