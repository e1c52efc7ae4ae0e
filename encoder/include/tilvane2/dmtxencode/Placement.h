// ECC 200 module placement (ISO/IEC 16022 Annex F) into the mapping matrix.
//
// Each mapping entry is 0 for an empty module, 1 for a fixed dark module of the corner pattern,
// or codeword number (from 1) x 8 + bit, where bit 7 is the codeword's most significant bit.
#pragma once

namespace tilvane2::dmtxencode {

void PlaceModules(int* mapping, int rows, int cols);

} // namespace tilvane2::dmtxencode
