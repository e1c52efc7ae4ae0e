/*
 * Encodes input under one encodation policy. Escapes are expanded into entries and header
 * codewords, and the builder appends scheme codewords after the header. A symbol size is then
 * chosen and padding added, and the codewords go to a SymbolPacker returned as the result object.
 * Each step returns an HRESULT, and the first failure ends the run.
 */
#include "tilvane2/dmtxencode/EncodeSteps.h"

#include "tilvane2/dmtxencode/EncodationBuilder.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/dmtxencode/SymbolPacker.h"
#include "tilvane2/dmtxencode/SymbolSize.h"

#include <algorithm>
#include <new>

namespace tilvane2::dmtxencode {

SizeRequest NormaliseRequest(SizeRequest request) {
    // Any size id below kAutoAny or at or past kSymbolSizeCount falls back to automatic square.
    if (request.sizeId >= kSymbolSizeCount || request.sizeId < kAutoAny) {
        request.sizeId = kAutoSquare;
    }
    return request;
}

HRESULT Preprocess(const unsigned char* data, int length, PreprocessedInput& input) {
    // Null data with zero length is let through: the escape pass then reads nothing and yields
    // empty input.
    if (data == nullptr && length > 0) {
        return E_POINTER;
    }
    return PreprocessEscapes(data, length, input.entries, &input.entryCount, input.header,
                             &input.headerCount);
}

HRESULT EncodeCodewords(const PreprocessedInput& input, SizeRequest request,
                        EncodationPolicy policy, SymbolCodewords& out, int codewordLimit) {
    // Header codewords lead the stream. The builder is given headerCount as its start so it writes
    // after them.
    std::copy(input.header, input.header + input.headerCount, out.codewords);
    InputCursor cursor{input.entries, input.entryCount, 0};
    EncodationBuilder builder(cursor, request.sizeId, request.mayGrow, out.codewords,
                              input.headerCount, policy);
    builder.codewordLimit = codewordLimit;
    try {
        builder.Run();
    } catch (const EncodationBuilder::out_of_capacity_error&) {
        return kErrorDataTooLong;
    } catch (const EncodationBuilder::policy_toomany_retries&) {
        return kErrorNoProgress;
    }

    if (builder.abandoned) {
        return kErrorDataTooLong;
    }
    CodewordsView view{out.codewords, builder.count, builder.decidedSizeId};
    out.sizeId = PickSymbolSize(view, request.sizeId, request.mayGrow);
    if (out.sizeId < 0) {
        return kErrorNoSymbolFits;
    }
    // PadCodewords may lengthen the view, so out.count is taken from the view afterwards rather
    // than from builder.count.
    PadCodewords(view, out.sizeId);
    out.count = view.count;
    return S_OK;
}

HRESULT BuildResult(SymbolCodewords& symbol, IDmtxEncodeResult** result) {
    SymbolPacker* packer = nullptr;
    try {
        packer = SymbolPacker::Create(symbol.codewords, symbol.count, symbol.sizeId);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The reference taken here is the one the caller receives through *result.
    packer->AddRef();
    *result = packer;
    return S_OK;
}

HRESULT EncodeSingle(const unsigned char* data, int length, SizeRequest request,
                     IDmtxEncodeResult** result, EncodationPolicy policy) {
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    PreprocessedInput input;
    if (const HRESULT pre = Preprocess(data, length, input); FAILED(pre)) {
        return pre;
    }
    SymbolCodewords symbol;
    if (const HRESULT hr = EncodeCodewords(input, NormaliseRequest(request), policy, symbol);
        FAILED(hr)) {
        return hr;
    }
    return BuildResult(symbol, result);
}

} // namespace tilvane2::dmtxencode
