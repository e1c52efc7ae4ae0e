/*
 * Six policies, each ignoring the current scheme and the cursor and always returning one fixed
 * scheme, so a run given such a policy is told to use ASCII, C40, Text, X12, EDIFACT or Base 256
 * throughout.
 */
#include "tilvane2/dmtxencode/EncodationPolicy.h"

namespace tilvane2::dmtxencode {

EncodationScheme FixedAsciiPolicy(EncodationScheme, const InputCursor&) {
    return kSchemeAscii;
}
EncodationScheme FixedC40Policy(EncodationScheme, const InputCursor&) {
    return kSchemeC40;
}
EncodationScheme FixedTextPolicy(EncodationScheme, const InputCursor&) {
    return kSchemeText;
}
EncodationScheme FixedX12Policy(EncodationScheme, const InputCursor&) {
    return kSchemeX12;
}
EncodationScheme FixedEdifactPolicy(EncodationScheme, const InputCursor&) {
    return kSchemeEdifact;
}
EncodationScheme FixedBase256Policy(EncodationScheme, const InputCursor&) {
    return kSchemeBase256;
}

} // namespace tilvane2::dmtxencode
