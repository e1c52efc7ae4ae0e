// Encoding, the result's size id and release, and error messages.
#include "Brackwell.h"

#include "Guarded.h"
#include "ResultAccess.h"
#include "tilvane2/EncoderBytes.h"
#include "tilvane2/ErrorMessages.h"
#include "tilvane2/dmtxencode/Encode.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"

#include <cstring>
#include <limits>

namespace {

// A code belongs to this encoder when bits 16 to 28 hold 0x51. For example, 0x80510003 masks to
// 0x00510000 and looks up message 3.
constexpr std::uint32_t kFacilityMask = 0x1FFF0000;
constexpr std::uint32_t kEncoderFacility = 0x00510000;

// Null data gives E_POINTER; the length is checked because EncodeBytes takes an int.
HRESULT EncodeText(const char* data, std::uint32_t sizeID, DataMatrixResult* result) {
    if (!data) {
        return E_POINTER;
    }
    const std::size_t length = std::strlen(data);
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return tilvane2::dmtxencode::kErrorDataTooLong;
    }
    return tilvane2::dmtxencode::EncodeBytes(reinterpret_cast<const unsigned char*>(data),
                                             static_cast<int>(length), static_cast<int>(sizeID),
                                             result);
}

DataMatrixResult EncodeToHandle(const char* data, std::uint32_t sizeID) {
    DataMatrixResult result = nullptr;
    // A negative HRESULT means failure, so every failed encode returns a null handle with no code
    // attached.
    return EncodeText(data, sizeID, &result) >= 0 ? result : nullptr;
}

} // namespace

extern "C" {

int32_t DataMatrixEncode(const char* data, uint32_t sizeID, DataMatrixResult* result) {
    return brackwell::Guarded<int32_t>(E_OUTOFMEMORY,
                                       [&] { return EncodeText(data, sizeID, result); });
}

DataMatrixResult DataMatrixEncode2(const char* data, uint32_t sizeID) {
    return brackwell::Guarded<DataMatrixResult>(nullptr,
                                                [&] { return EncodeToHandle(data, sizeID); });
}

// Wide text is first converted to the encoder's bytes and then encoded like narrow text; null
// input gives null.
DataMatrixResult DataMatrixEncode2W(const BrackwellWideChar* data, uint32_t sizeID) {
    return brackwell::Guarded<DataMatrixResult>(nullptr, [&]() -> DataMatrixResult {
        if (!data) {
            return nullptr;
        }
        const std::string bytes = tilvane2::toEncoderBytes(data);
        return EncodeToHandle(bytes.c_str(), sizeID);
    });
}

int32_t DataMatrixResultGetSizeID(DataMatrixResult result) {
    if (!result) {
        // E_POINTER has its top bit set, so a null result is reported as a negative value.
        return static_cast<int32_t>(E_POINTER);
    }
    return result->GetSizeID();
}

uint32_t DestroyDataMatrixEncodeResult(DataMatrixResult result) {
    if (!result) {
        return 0; // nothing to give back, as free() takes null
    }
    {
        // The inner block ends userData's life before the result itself is released.
        brackwell::UserDataRef userData(result, tilvane2::IID_IUserData);
        if (userData.get()) {
            brackwell::FreeKeptString(userData.get());
        }
    }
    // Returns whatever Release returns.
    return result->Release();
}

const char* DataMatrixGetErrorMessage(int32_t code) {
    const auto bits = static_cast<std::uint32_t>(code);
    // Any code from another facility, success codes included, maps to message -1.
    if ((bits & kFacilityMask) != kEncoderFacility) {
        return tilvane2::LookupErrorMessage(-1);
    }
    return tilvane2::LookupErrorMessage(static_cast<std::int32_t>(bits & 0xFFFF));
}

} // extern "C"
