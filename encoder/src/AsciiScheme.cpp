/*
 * Writes input in the ASCII scheme until the input ends or the policy wants another scheme; in
 * that case it writes that scheme's latch and returns it, so Run calls that step next.
 */
#include "tilvane2/dmtxencode/EncodationBuilder.h"

namespace tilvane2::dmtxencode {

EncodationScheme EncodeAscii(EncodationBuilder& b) {
    InputCursor& cursor = b.cursor;
    while (!cursor.AtEnd()) {
        const InputEntry e = cursor.Peek();
        // Two digits in a row always become one codeword, before the policy is asked.
        if (!cursor.AtEnd(1) && IsDigit(e) && IsDigit(cursor.Peek(1))) {
            b.PutCodeword(DigitPairCodeword(e, cursor.Peek(1)));
            cursor.Advance();
            cursor.Advance();
            continue;
        }
        const EncodationScheme next = b.Ask(kSchemeAscii);
        if (next != kSchemeAscii) {
            b.PutCodeword(LatchCodeword(next));
            return next;
        }
        b.PutAsciiChar();
    }
    return kSchemeAscii;
}

} // namespace tilvane2::dmtxencode
