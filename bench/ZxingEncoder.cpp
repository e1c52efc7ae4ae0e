// zxing-cpp's writer. Its public writer has no shape option, so it may choose rectangles.
#include "Encoder.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>
#include <string>

namespace bench {

namespace {

// Each byte becomes the code point of the same value. The std::string overload reads UTF-8,
// which random bytes are not.
std::wstring AsCodePoints(const Message& message) {
    return std::wstring(message.begin(), message.end());
}

// Width and height 0 ask for one pixel per module; with no margin that is the symbol itself.
Symbol Encode(const ZXing::MultiFormatWriter& writer, const Message& message) {
    try {
        const ZXing::BitMatrix bits = writer.encode(AsCodePoints(message), 0, 0);
        return {bits.height(), bits.width(), true};
    } catch (const std::exception&) {
        return {};
    }
}

ZXing::MultiFormatWriter MakeWriter() {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::DataMatrix);
    writer.setMargin(0);
    return writer;
}

} // namespace

Encoder ZxingEncoder() {
    return {"zxing-cpp",
            [writer = MakeWriter()](const Message& message) { return Encode(writer, message); }};
}

} // namespace bench
