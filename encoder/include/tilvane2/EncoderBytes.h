// Narrows a UTF-16 text to the bytes the encoder takes.
#pragma once

#include "compat/win32_types.h"

#include <cstddef>
#include <string>

namespace tilvane2 {

// Text whose units all lie in 1..255 goes through as Latin-1, one byte per unit; any other
// text becomes a UTF-8 byte-order mark followed by its UTF-8 form. The text ends at its first
// zero unit; a null pointer counts as an empty text. The result never holds a zero byte.
std::string toEncoderBytes(const WCHAR* text);

// The UTF-8 form of toEncoderBytes over n units, zero units included (each a zero byte).
std::string Utf8WithMark(const WCHAR* text, std::size_t n);

} // namespace tilvane2
