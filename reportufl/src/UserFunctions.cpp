// The user functions: encode a field into the calling thread's barcode string, hand it out in
// chunks of 250 characters, and the error-text and prefix properties.
#include "BarcodeText.h"
#include "DataMatrixObj.h"
#include "ThreadState.h"

#include <cstring>
#include <string>

namespace hesperline {

namespace {

// The size of each piece DataMatrixEncodeGet hands out.
constexpr long kChunkLength = 250;

// A new BSTR holding each byte of the text as one unit.
BSTR WidenedString(const char* text, std::size_t length) {
    // Allocates length units plus a terminator, and the loop below fills every unit.
    BSTR wide = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (wide) {
        for (std::size_t i = 0; i < length; ++i) {
            // Going through unsigned char keeps bytes 128..255 as units 128..255 instead of
            // sign-extending them.
            wide[i] = static_cast<unsigned char>(text[i]);
        }
    }
    return wide;
}

void ReplaceErrorText(UflThreadState& state, BSTR text) {
    // A null text, from a failed allocation, keeps the old error text instead of leaving none.
    if (text) {
        SysFreeString(state.errorText);
        state.errorText = text;
    }
}

std::size_t ResultLength(const UflThreadState& state) {
    // Bounded by the buffer's capacity, so the scan stops even without a terminator.
    return strnlen(state.resultText, kResultTextCapacity);
}

} // namespace

HRESULT DataMatrixObj::DataMatrixEncodeSet(BSTR strDateToEncode, LONG sizeID, LONG* chunks) {
    return EncodeSet(strDateToEncode, sizeID, chunks, false);
}

HRESULT DataMatrixObj::DataMatrixEncodeSet_RAS(BSTR strDateToEncode, LONG sizeID, LONG* chunks) {
    return EncodeSet(strDateToEncode, sizeID, chunks, true);
}

HRESULT DataMatrixObj::EncodeSet(BSTR text, LONG sizeID, LONG* chunks, bool shiftDigits) {
    if (!chunks) {
        return E_POINTER;
    }
    UflThreadState* state = CurrentThreadState();
    if (!state) {
        return E_FAIL;
    }
    std::string barcode;
    HRESULT code = EncodeBarcodeText(text, sizeID, barcode);
    // The string and its terminator must both fit resultText, so a size of 8104 or more is
    // refused.
    if (SUCCEEDED(code) && barcode.size() >= sizeof state->resultText) {
        code = E_UNEXPECTED; // no symbol has so long a string; kept out of the record all the same
    }
    // On failure the error text is replaced and the caller sees E_FAIL; resultText keeps the
    // previous encode.
    if (FAILED(code)) {
        const char* message = FailureMessage(code);
        ReplaceErrorText(*state, WidenedString(message, std::strlen(message)));
        return E_FAIL;
    }
    if (shiftDigits) {
        ShiftDigitsToLetters(barcode);
    }
    // The terminator is copied too. The chunk count is size / 250 + 1: 500 characters give 3
    // chunks, and chunk 2 comes back empty.
    std::memcpy(state->resultText, barcode.c_str(), barcode.size() + 1);
    *chunks = static_cast<LONG>(barcode.size()) / kChunkLength + 1;
    return S_OK;
}

HRESULT DataMatrixObj::DataMatrixEncodeGet(LONG trunk_no, BSTR* strOutChunk) {
    if (!strOutChunk) {
        return E_POINTER;
    }
    // Any string the caller passed in is freed, so the argument must be null or a valid BSTR.
    SysFreeString(*strOutChunk);
    *strOutChunk = nullptr;
    const UflThreadState* state = CurrentThreadState();
    if (!state) {
        return E_FAIL;
    }
    const long long length = static_cast<long long>(ResultLength(*state));
    // Computed in long long, so a large trunk_no times 250 cannot overflow.
    const long long start = static_cast<long long>(trunk_no) * kChunkLength;
    // A negative chunk or one past the end gives an empty string with S_FALSE.
    if (trunk_no < 0 || start >= length) {
        *strOutChunk = SysAllocString(L"");
        return *strOutChunk ? S_FALSE : E_OUTOFMEMORY;
    }
    // With a length of 600, chunk 2 starts at 500 and holds 100 characters.
    const long long count = length - start < kChunkLength ? length - start : kChunkLength;
    *strOutChunk = WidenedString(state->resultText + start, static_cast<std::size_t>(count));
    return *strOutChunk ? S_OK : E_OUTOFMEMORY;
}

HRESULT DataMatrixObj::get_UFErrorText(BSTR* pVal) {
    if (!pVal) {
        return E_POINTER;
    }
    // The caller gets its own copy of the error text, and the record keeps the original.
    const UflThreadState* state = CurrentThreadState();
    if (!state) {
        return E_FAIL;
    }
    *pVal = SysAllocStringLen(state->errorText, SysStringLen(state->errorText));
    return *pVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT DataMatrixObj::put_UFErrorText(BSTR text) {
    // A null text is ignored, and the current error text stays.
    if (!text) {
        return S_OK;
    }
    UflThreadState* state = CurrentThreadState();
    if (!state) {
        return E_FAIL;
    }
    BSTR copy = SysAllocStringLen(text, SysStringLen(text));
    if (!copy) {
        return E_OUTOFMEMORY;
    }
    ReplaceErrorText(*state, copy);
    return S_OK;
}

HRESULT DataMatrixObj::get_UFPrefixFunctions(VARIANT_BOOL* pVal) {
    if (!pVal) {
        return E_POINTER;
    }
    *pVal = VARIANT_FALSE;
    // Always reported as false.
    return S_OK;
}

} // namespace hesperline
