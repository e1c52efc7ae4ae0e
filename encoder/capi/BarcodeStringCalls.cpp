// The symbol as a barcode-font string: into the caller's buffer, or kept by the result.
#include "Brackwell.h"

#include "Guarded.h"
#include "ResultAccess.h"
#include "tilvane2/output/BarcodeString.h"

#include <cstdlib>

namespace {

constexpr int32_t kNullPointer = 8;
constexpr int32_t kOutOfMemory = 12; // reported as a buffer that cannot hold the string

// Calls BuildBarcodeString twice: first with no buffer to learn the size, then to fill a block of
// exactly that size. Returns null if malloc fails.
char* BuildKeptString(const brackwell::ModuleMatrix& matrix, const char* separator) {
    std::uint32_t size = 0;
    tilvane2::BuildBarcodeString(matrix.modules.data(), matrix.rows, matrix.cols, nullptr, &size,
                                 separator);
    char* block = static_cast<char*>(std::malloc(size));
    if (!block) {
        return nullptr;
    }
    tilvane2::BuildBarcodeString(matrix.modules.data(), matrix.rows, matrix.cols, block, &size,
                                 separator);
    return block;
}

} // namespace

extern "C" {

// The caller owns the buffer; length is passed through, so the builder's return code reaches the
// caller unchanged.
int32_t DataMatrixResultGetBarcodeString(DataMatrixResult result, char* buffer, uint32_t* length,
                                         const char* separator) {
    if (!result) {
        return kNullPointer;
    }
    return brackwell::Guarded<int32_t>(kOutOfMemory, [&] {
        const brackwell::ModuleMatrix matrix = brackwell::ReadModuleMatrix(result);
        return tilvane2::BuildBarcodeString(matrix.modules.data(), matrix.rows, matrix.cols, buffer,
                                            length, separator);
    });
}

const char* DataMatrixResultGetBarcodeString2(DataMatrixResult result, const char* separator) {
    if (!result) {
        return nullptr;
    }
    return brackwell::Guarded<const char*>(nullptr, [&]() -> const char* {
        const brackwell::ModuleMatrix matrix = brackwell::ReadModuleMatrix(result);
        brackwell::UserDataRef userData(result, tilvane2::IID_IUserData);
        // Any string kept from an earlier call is freed first, so only one is held at a time, and
        // a pointer returned earlier stops being valid.
        brackwell::FreeKeptString(userData.get());
        char* block = BuildKeptString(matrix, separator);
        // The block is stored in the result's user data, so DestroyDataMatrixEncodeResult frees it
        // along with the result; a failed allocation stores null.
        userData->SetUserData(block);
        return block;
    });
}

} // extern "C"
