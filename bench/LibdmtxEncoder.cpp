// libdmtx: square sizes, its automatic "best" scheme choice. It always renders an image, so
// the image is kept as small as the API allows: one pixel per module, no margin.
#include "Encoder.h"

#include <dmtx.h>

namespace bench {

namespace {

DmtxEncode* MakeSquareEncoder() {
    DmtxEncode* encoder = dmtxEncodeCreate();
    if (encoder == nullptr) {
        return nullptr;
    }
    dmtxEncodeSetProp(encoder, DmtxPropScheme, DmtxSchemeAutoBest);
    dmtxEncodeSetProp(encoder, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    dmtxEncodeSetProp(encoder, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(encoder, DmtxPropMarginSize, 0);
    return encoder;
}

// dmtxEncodeDataMatrix takes a non-const pointer, so it gets a copy rather than the corpus.
Symbol Encode(const Message& message, Message& scratch) {
    scratch = message;
    DmtxEncode* encoder = MakeSquareEncoder();
    if (encoder == nullptr) {
        return {};
    }
    Symbol symbol;
    if (dmtxEncodeDataMatrix(encoder, static_cast<int>(scratch.size()), scratch.data()) ==
        DmtxPass) {
        symbol = {encoder->region.symbolRows, encoder->region.symbolCols, true};
    }
    dmtxEncodeDestroy(&encoder);
    return symbol;
}

} // namespace

Encoder LibdmtxEncoder() {
    return {"libdmtx", [scratch = Message()](const Message& message) mutable {
                return Encode(message, scratch);
            }};
}

} // namespace bench
