/*
 * Turns a report field into a barcode string: FieldBytes gives the bytes, EncodeBytes builds the
 * symbol, ReadModuleMatrix reads its modules and BuildBarcodeString renders them as lines joined
 * by "\r\n". An encoder failure comes back as its HRESULT, which FailureMessage turns into text
 * only when the code carries the encoder's facility. A bad_alloc from any step is caught in
 * EncodeBarcodeText and reported as E_OUTOFMEMORY. ShiftDigitsToLetters is a separate step that
 * callers apply to a finished string.
 */
#include "BarcodeText.h"

#include "FieldBytes.h"
#include "tilvane2/ErrorMessages.h"
#include "tilvane2/dmtxencode/Encode.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/output/BarcodeString.h"
#include "tilvane2/output/ModuleMatrix.h"

#include <climits>
#include <cstdint>
#include <new>

namespace hesperline {

namespace {

// The facility that FailureMessage expects in bits 16..28 of an encoder code.
constexpr unsigned kEncoderFacility = 0x51;
const char kLineSeparator[] = "\r\n";

// Holds one reference to an encoder object and gives it back.
template <class Interface> struct Held {
    Interface* object = nullptr;
    ~Held() {
        if (object) {
            object->Release();
        }
    }
};

// The first call passes a null buffer to learn the size, and the second fills the buffer; the text
// is then trimmed to the length the second call reports.
std::string BuildText(const tilvane2::ModuleMatrix& m) {
    std::uint32_t size = 0;
    tilvane2::BuildBarcodeString(m.modules.data(), m.rows, m.cols, nullptr, &size, kLineSeparator);
    std::string text(size, '\0');
    tilvane2::BuildBarcodeString(m.modules.data(), m.rows, m.cols, text.data(), &size,
                                 kLineSeparator);
    text.resize(size);
    return text;
}

HRESULT Encode(const std::string& bytes, long sizeID, std::string& text) {
    // The encoder takes an int length, so longer input is refused before the cast could wrap.
    if (bytes.size() > INT_MAX) {
        return tilvane2::dmtxencode::kErrorDataTooLong;
    }
    // Held releases the result on every return, including when BuildText throws bad_alloc during
    // unwinding.
    Held<tilvane2::IDmtxEncodeResult> result;
    const HRESULT code = tilvane2::dmtxencode::EncodeBytes(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
        static_cast<int>(sizeID), &result.object);
    if (FAILED(code)) {
        result.object = nullptr; // not ours after a failure
        return code;
    }
    text = BuildText(tilvane2::ReadModuleMatrix(result.object));
    return S_OK;
}

} // namespace

HRESULT EncodeBarcodeText(BSTR field, long sizeID, std::string& text) {
    try {
        return Encode(FieldBytes(field), sizeID, text);
    } catch (const std::bad_alloc&) {
        // The header promises an empty string together with E_OUTOFMEMORY.
        text.clear();
        return E_OUTOFMEMORY;
    }
}

const char* FailureMessage(HRESULT code) {
    const auto bits = static_cast<unsigned>(code);
    // For example, 0x80510003 gives (0x8051 & 0x1FFF) = 0x51, which matches, and its low 16 bits,
    // 3, are looked up.
    if (((bits >> 16) & 0x1FFF) != kEncoderFacility) {
        return "Unspecified error.";
    }
    return tilvane2::LookupErrorMessage(static_cast<std::int32_t>(bits & 0xFFFF));
}

void ShiftDigitsToLetters(std::string& text) {
    for (char& c : text) {
        if (c >= '0' && c <= '9') {
            // '3' becomes 'G' + 3 = 'J', and '9' becomes 'P'.
            c = static_cast<char>('G' + (c - '0'));
        }
    }
}

} // namespace hesperline
