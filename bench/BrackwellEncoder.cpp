// This project's encoder: automatic encodation, smallest square symbol.
#include "Encoder.h"

#include "tilvane2/dmtxencode/Encode.h"

namespace bench {

// Only the random-byte class holds a '~'; the others pass straight through without a copy.
const Message& EscapeTildes(const Message& message, Message& scratch) {
    // scratch is cleared on every call, because the encoder's lambda keeps and reuses the same
    // buffer.
    scratch.clear();
    for (std::uint8_t byte : message) {
        scratch.push_back(byte);
        if (byte == '~') {
            scratch.push_back(byte);
        }
    }
    // Equal sizes mean no '~' was doubled, so the caller's own message is returned uncopied. For
    // example, "a~b" (3 bytes) becomes "a~~b" (4 bytes) in scratch. The returned reference is
    // valid only as long as whichever argument it refers to.
    return scratch.size() == message.size() ? message : scratch;
}

namespace {

using tilvane2::I2DBitPattern;
using tilvane2::IDmtxEncodeResult;

Symbol ReadSymbol(IDmtxEncodeResult* result) {
    void* pattern = nullptr;
    if (result->QueryInterface(tilvane2::IID_I2DBitPattern, &pattern) != S_OK) {
        // A result without a bit pattern gives a default Symbol, whose ok is false.
        return {};
    }
    auto* bits = static_cast<I2DBitPattern*>(pattern);
    Symbol symbol{bits->GetRows(), bits->GetCols(), true};
    bits->Release();
    return symbol;
}

Symbol EncodeAsGiven(const Message& input) {
    IDmtxEncodeResult* result = nullptr;
    const HRESULT hr =
        tilvane2::dmtxencode::EncodeBytes(input.data(), static_cast<int>(input.size()),
                                          tilvane2::dmtxencode::kSizeByteAutoSquare, &result);
    if (hr != S_OK) {
        return {};
    }
    Symbol symbol = ReadSymbol(result);
    result->Release();
    return symbol;
}

Symbol Encode(const Message& message, Message& scratch) {
    return EncodeAsGiven(EscapeTildes(message, scratch));
}

} // namespace

Encoder BrackwellEncoder() {
    // The scratch buffer lives in the mutable lambda, so its capacity is reused across every
    // message of a run.
    return {"brackwell", [scratch = Message()](const Message& message) mutable {
                return Encode(message, scratch);
            }};
}

Encoder BrackwellAsGivenEncoder() {
    // There is no escaping here: GS1 messages carry "~1" for FNC1, which must reach the encoder
    // unchanged.
    return {"brackwell", EncodeAsGiven};
}

} // namespace bench
