#include "BarcodeText.h"

#include "FieldBytes.h"
#include "tilvane2/ErrorMessages.h"
#include "tilvane2/dmtxencode/Encode.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/output/BarcodeString.h"

#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace hesperline {

namespace {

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

std::vector<std::uint8_t> ReadModules(tilvane2::IDmtxEncodeResult* result, int& rows, int& cols) {
    Held<tilvane2::I2DBitPattern> pattern;
    result->QueryInterface(tilvane2::IID_I2DBitPattern, reinterpret_cast<void**>(&pattern.object));
    rows = pattern.object->GetRows();
    cols = pattern.object->GetCols();
    std::vector<std::uint8_t> modules;
    modules.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            modules.push_back(pattern.object->GetModule(r, c) ? 1 : 0);
        }
    }
    return modules;
}

std::string BuildText(const std::vector<std::uint8_t>& modules, int rows, int cols) {
    std::uint32_t size = 0;
    tilvane2::BuildBarcodeString(modules.data(), rows, cols, nullptr, &size, kLineSeparator);
    std::string text(size, '\0');
    tilvane2::BuildBarcodeString(modules.data(), rows, cols, text.data(), &size, kLineSeparator);
    text.resize(size);
    return text;
}

HRESULT Encode(const std::string& bytes, long sizeID, std::string& text) {
    if (bytes.size() > INT_MAX) {
        return tilvane2::dmtxencode::kErrorDataTooLong;
    }
    Held<tilvane2::IDmtxEncodeResult> result;
    const HRESULT code = tilvane2::dmtxencode::EncodeBytes(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
        static_cast<int>(sizeID), &result.object);
    if (FAILED(code)) {
        result.object = nullptr; // not ours after a failure
        return code;
    }
    int rows = 0;
    int cols = 0;
    const std::vector<std::uint8_t> modules = ReadModules(result.object, rows, cols);
    text = BuildText(modules, rows, cols);
    return S_OK;
}

} // namespace

HRESULT EncodeBarcodeText(BSTR field, long sizeID, std::string& text) {
    try {
        return Encode(FieldBytes(field), sizeID, text);
    } catch (const std::bad_alloc&) {
        text.clear();
        return E_OUTOFMEMORY;
    }
}

const char* FailureMessage(HRESULT code) {
    const auto bits = static_cast<unsigned>(code);
    if (((bits >> 16) & 0x1FFF) != kEncoderFacility) {
        return "Unspecified error.";
    }
    return tilvane2::LookupErrorMessage(static_cast<std::int32_t>(bits & 0xFFFF));
}

void ShiftDigitsToLetters(std::string& text) {
    for (char& c : text) {
        if (c >= '0' && c <= '9') {
            c = static_cast<char>('G' + (c - '0'));
        }
    }
}

} // namespace hesperline
