// Barcode strings from Brackwell.dll's C interface, to hold the user functions' chunks to.
#pragma once

#include "Brackwell.h"

#include <string>

namespace hesperline_test {

// The barcode string of the bytes (up to a NUL) with CR LF between its lines, widened unit by
// unit; empty when the encode fails.
inline std::wstring ExpectedString(const std::string& bytes, long sizeID) {
    DataMatrixResult result = DataMatrixEncode2(bytes.c_str(), static_cast<uint32_t>(sizeID));
    if (!result) {
        return {};
    }
    const std::string text = DataMatrixResultGetBarcodeString2(result, "\r\n");
    DestroyDataMatrixEncodeResult(result);
    return std::wstring(text.begin(), text.end());
}

} // namespace hesperline_test
