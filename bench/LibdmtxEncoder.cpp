// libdmtx: square sizes, its automatic "best" scheme choice. It always renders an image, so
// the image is kept as small as the API allows: one pixel per module, no margin.
#include "Encoder.h"

#include <dmtx.h>

namespace bench {

namespace {

constexpr int kNoFnc1 = -1;
constexpr int kGroupSeparator = 0x1D;

DmtxEncode* MakeSquareEncoder(int fnc1Byte) {
    DmtxEncode* encoder = dmtxEncodeCreate();
    if (encoder == nullptr) {
        return nullptr;
    }
    dmtxEncodeSetProp(encoder, DmtxPropScheme, DmtxSchemeAutoBest);
    dmtxEncodeSetProp(encoder, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    dmtxEncodeSetProp(encoder, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(encoder, DmtxPropMarginSize, 0);
    if (fnc1Byte != kNoFnc1) {
        dmtxEncodeSetProp(encoder, DmtxPropFnc1, fnc1Byte);
    }
    return encoder;
}

// dmtxEncodeDataMatrix takes a non-const pointer, so it gets a copy rather than the corpus.
Symbol Encode(const Message& message, Message& scratch, int fnc1Byte) {
    scratch = message;
    DmtxEncode* encoder = MakeSquareEncoder(fnc1Byte);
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
                return Encode(message, scratch, kNoFnc1);
            }};
}

Encoder LibdmtxGs1Encoder() {
    return {"libdmtx", [scratch = Message()](const Message& message) mutable {
                return Encode(message, scratch, kGroupSeparator);
            }};
}

} // namespace bench
