// The bytes a report field is encoded as.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace hesperline {

// Every unit of the string, zero units included, as one byte when all of them lie in 0..255;
// a text holding any unit above 255 becomes the UTF-8 byte-order mark followed by the UTF-8 of
// all its units, as the rest of the system encodes such text. A null string has no units.
std::string FieldBytes(BSTR text);

} // namespace hesperline
