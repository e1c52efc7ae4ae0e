// Encodation schemes and the policies that choose between them along the data.
#pragma once

#include "tilvane2/dmtxencode/InputCursor.h"

namespace tilvane2::dmtxencode {

enum EncodationScheme : int {
    kSchemeAscii = 0,
    kSchemeC40 = 1,
    kSchemeText = 2,
    kSchemeX12 = 3,
    kSchemeEdifact = 4,
    kSchemeBase256 = 5,
};

// Given the scheme in force and the cursor, the scheme the engine is to use next.
using EncodationPolicy = EncodationScheme (*)(EncodationScheme current, const InputCursor& cursor);

EncodationScheme FixedAsciiPolicy(EncodationScheme, const InputCursor&);
EncodationScheme FixedC40Policy(EncodationScheme, const InputCursor&);
EncodationScheme FixedTextPolicy(EncodationScheme, const InputCursor&);
EncodationScheme FixedX12Policy(EncodationScheme, const InputCursor&);
EncodationScheme FixedEdifactPolicy(EncodationScheme, const InputCursor&);
EncodationScheme FixedBase256Policy(EncodationScheme, const InputCursor&);

// C40 while the cursor is below entry 45, the look-ahead choice from there on.
EncodationScheme C40ThenLookAhead(EncodationScheme current, const InputCursor& cursor);

// The look-ahead choice of ISO/IEC 16022 Annex P; the engine's default.
EncodationScheme LookAheadPolicy(EncodationScheme current, const InputCursor& cursor);

} // namespace tilvane2::dmtxencode
