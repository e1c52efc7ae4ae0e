// zint: Data Matrix (ECC 200), square sizes only, binary input, its default automatic
// encodation. ZBarcode_Encode fills the module rows in the symbol struct and renders nothing.
#include "Encoder.h"

#include <zint.h>

#include <memory>

namespace bench {

namespace {

using ZintSymbol = std::shared_ptr<zint_symbol>;

ZintSymbol MakeSquareDataMatrix(int inputMode) {
    ZintSymbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_3 = DM_SQUARE;
    symbol->input_mode = inputMode;
    return symbol;
}

Symbol Encode(zint_symbol& symbol, const Message& message) {
    ZBarcode_Clear(&symbol);
    const int status = ZBarcode_Encode(&symbol, message.data(), static_cast<int>(message.size()));
    if (status >= ZINT_ERROR) {
        return {};
    }
    return {symbol.rows, symbol.width, true};
}

} // namespace

Encoder ZintEncoder() {
    return {"zint", [symbol = MakeSquareDataMatrix(DATA_MODE)](const Message& message) {
                return Encode(*symbol, message);
            }};
}

Encoder ZintGs1Encoder() {
    return {"zint", [symbol = MakeSquareDataMatrix(GS1_MODE)](const Message& message) {
                return Encode(*symbol, message);
            }};
}

} // namespace bench
