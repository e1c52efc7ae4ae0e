#include "tilvane2/dmtxencode/Encode.h"

#include "tilvane2/dmtxencode/EncodationBuilder.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/dmtxencode/Escapes.h"
#include "tilvane2/dmtxencode/SymbolPacker.h"
#include "tilvane2/dmtxencode/SymbolSize.h"

#include <new>

namespace tilvane2::dmtxencode {

namespace {

SizeRequest NormaliseRequest(SizeRequest request) {
    if (request.sizeId >= kSymbolSizeCount || request.sizeId < kAutoAny) {
        request.sizeId = kAutoSquare;
    }
    return request;
}

HRESULT BuildResult(std::uint8_t* codewords, int count, int sizeId, IDmtxEncodeResult** result) {
    SymbolPacker* packer = nullptr;
    try {
        packer = new SymbolPacker(codewords, sizeId);
        packer->StoreCodewords(codewords, count);
    } catch (const std::bad_alloc&) {
        delete packer;
        return E_OUTOFMEMORY;
    }
    return packer->QueryInterface(IID_IDmtxEncodeResult, reinterpret_cast<void**>(result));
}

} // namespace

HRESULT EncodeSingle(const unsigned char* data, int length, SizeRequest request,
                     IDmtxEncodeResult** result, EncodationPolicy policy) {
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    if (data == nullptr && length > 0) {
        return E_POINTER;
    }
    request = NormaliseRequest(request);

    InputEntry entries[kMaxInputEntries];
    std::uint8_t codewords[kCodewordBufferSize];
    int entryCount = 0;
    int headerCount = 0;
    const HRESULT pre =
        PreprocessEscapes(data, length, entries, &entryCount, codewords, &headerCount);
    if (FAILED(pre)) {
        return pre;
    }

    InputCursor cursor{entries, entryCount, 0};
    EncodationBuilder builder(cursor, request.sizeId, request.mayGrow, codewords, headerCount,
                              policy);
    try {
        builder.Run();
    } catch (const EncodationBuilder::out_of_capacity_error&) {
        return kErrorDataTooLong;
    } catch (const EncodationBuilder::policy_toomany_retries&) {
        return kErrorNoProgress;
    }

    CodewordsView view{codewords, builder.count, builder.decidedSizeId};
    const int sizeId = PickSymbolSize(view, request.sizeId, request.mayGrow);
    if (sizeId < 0) {
        return kErrorNoSymbolFits;
    }
    PadCodewords(view, sizeId);
    return BuildResult(codewords, view.count, sizeId, result);
}

} // namespace tilvane2::dmtxencode
