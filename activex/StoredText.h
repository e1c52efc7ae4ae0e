// The way back from the encoder bytes the control stores to the UTF-16 text they came from.
#pragma once

#include <string>

namespace orrinet {

// Bytes behind a UTF-8 byte-order mark are decoded as UTF-8 (code points above U+FFFF as
// surrogate pairs); any other bytes are Latin-1. An ill-formed or cut-short sequence decodes
// to something, but never from beyond the bytes given.
std::wstring NarrowToWide(const std::string& bytes);

} // namespace orrinet
