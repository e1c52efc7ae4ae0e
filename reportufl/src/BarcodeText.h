// A report field encoded into the barcode string that the user functions hand out in chunks.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace hesperline {

// On success the barcode string with "\r\n" between its lines, and S_OK; on a failure the
// encoder's code (or E_OUTOFMEMORY) and an empty string.
HRESULT EncodeBarcodeText(BSTR field, long sizeID, std::string& text);

// The message of a failure code: the encoder's text for one of its codes, else
// "Unspecified error.".
const char* FailureMessage(HRESULT code);

// "0"-"9" become "G"-"P"; the letters and separators stay.
void ShiftDigitsToLetters(std::string& text);

} // namespace hesperline
