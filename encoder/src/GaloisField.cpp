#include "tilvane2/dmtxencode/GaloisField.h"

// The tables are built at compile time; this checks a few well-known points of the field.
static_assert(tilvane2::dmtxencode::kGalois.antilog[8] == 45);
static_assert(tilvane2::dmtxencode::kGalois.log[45] == 8);
static_assert(tilvane2::dmtxencode::kGalois.antilog[254] == 150);
