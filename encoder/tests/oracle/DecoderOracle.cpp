#include "oracle/DecoderOracle.h"

#include <ZXing/ReadBarcode.h>
#include <dmtx.h>

#include <cctype>
#include <cmath>
#include <memory>

namespace oracle {

namespace {

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;
constexpr int kPixelsPerModule = 4;
constexpr int kQuietModules = 4;

bool isDark(const ModuleMatrix& matrix, int row, int col) {
    return matrix.modules[static_cast<std::size_t>(row) * matrix.cols + col] != 0;
}

bool hasConsistentSize(const ModuleMatrix& matrix) {
    return matrix.rows > 0 && matrix.cols > 0 &&
           matrix.modules.size() == static_cast<std::size_t>(matrix.rows) * matrix.cols;
}

Decoded failure(std::string why) {
    Decoded decoded;
    decoded.error = std::move(why);
    return decoded;
}

// ---- zxing-cpp ----------------------------------------------------------------------------
//
// What zxing-cpp 1.4 reports, as found with symbols from its own writer and from libdmtx's:
// - bytes() is the plain message: an FNC1 in first position is dropped (and shows as "]d2" and
//   ContentType::GS1), any later FNC1 becomes GS (0x1D), an FNC1 in second position is dropped
//   and shows as "]d3". A macro 05/06 codeword comes out as its header and trailer.
// - bytesECI() is the transmitted form: a symbology identifier ("]d4", "]d5", ...), data
//   backslashes doubled, ECI designators as a backslash and six digits. That is why bytes() is
//   the one reported, and the ECI value is taken from bytesECI().

// The first backslash that is not doubled starts an ECI designator.
int firstEciDesignator(const ZXing::ByteArray& eciBytes) {
    constexpr std::size_t kDigits = 6;
    for (std::size_t i = 0; i < eciBytes.size(); ++i) {
        if (eciBytes[i] != '\\')
            continue;
        if (i + 1 < eciBytes.size() && eciBytes[i + 1] == '\\') {
            ++i;
            continue;
        }
        int value = 0;
        for (std::size_t d = 1; d <= kDigits; ++d) {
            if (i + d >= eciBytes.size() || !std::isdigit(eciBytes[i + d]))
                return -1;
            value = value * 10 + (eciBytes[i + d] - '0');
        }
        return value;
    }
    return -1;
}

// The pure detector expects one upright symbol in a clean image, which is what renderGrey makes.
// It is also the strictest: it refuses a symbol laid out rotated or transposed, and one with a
// single wrong module in the finder or timing pattern, all of which the other detector reads.
ZXing::DecodeHints zxingHints() {
    return ZXing::DecodeHints()
        .setFormats(ZXing::BarcodeFormat::DataMatrix)
        .setIsPure(true)
        .setTryHarder(true)
        .setTryRotate(false)
        .setTryDownscale(false)
        .setBinarizer(ZXing::Binarizer::FixedThreshold)
        .setReturnErrors(true); // keeps the reason when a symbol is found but does not decode
}

Decoded fromZxingResult(const ZXing::Result& result) {
    if (!result.isValid())
        return failure("zxing: " + (result.error() ? ZXing::ToString(result.error())
                                                   : std::string("no symbol found")));
    Decoded decoded;
    decoded.ok = true;
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    decoded.symbologyIdentifier = result.symbologyIdentifier();
    decoded.gs1 = result.contentType() == ZXing::ContentType::GS1;
    decoded.readerInit = result.readerInit();
    if (result.hasECI())
        decoded.eci = firstEciDesignator(result.bytesECI());
    decoded.structuredAppendIndex = result.sequenceIndex();
    decoded.structuredAppendCount = result.sequenceSize();
    decoded.structuredAppendId = result.sequenceId();
    return decoded;
}

// ---- libdmtx ------------------------------------------------------------------------------
//
// libdmtx 0.7.7 has no notion of GS1, ECI, reader programming or structured append in its
// message. By default it drops every FNC1 without a trace; with DmtxPropFnc1 set it writes the
// given byte for every FNC1, the one in first position included. We ask for GS (0x1D), so a
// GS1 message reads "\x1D01...\x1D21..." here, where zxing gives "01...\x1D21...".
// FNC1 in first position and reader programming are taken from the first data codeword.

constexpr int kFnc1AsGroupSeparator = 0x1D;
constexpr unsigned char kFnc1Codeword = 232;
constexpr unsigned char kReaderProgrammingCodeword = 234;

struct DmtxDeleter {
    void operator()(DmtxImage* image) const { dmtxImageDestroy(&image); }
    void operator()(DmtxDecode* decode) const { dmtxDecodeDestroy(&decode); }
    void operator()(DmtxRegion* region) const { dmtxRegionDestroy(&region); }
    void operator()(DmtxMessage* message) const { dmtxMessageDestroy(&message); }
};
template <typename T> using DmtxPtr = std::unique_ptr<T, DmtxDeleter>;

// Each candidate region costs a decode attempt; a clean rendering yields the symbol at the
// first one, so this only bounds the work on images that hold no symbol.
constexpr int kMaxDmtxRegions = 16;

// libdmtx maps symbol coordinates (origin at the corner of the L, x along its bottom leg) to
// image coordinates with y pointing up. An upright symbol keeps both axes.
bool isUpright(DmtxRegion& region) {
    DmtxVector2 origin{0.0, 0.0};
    DmtxVector2 alongX{1.0, 0.0};
    DmtxVector2 alongY{0.0, 1.0};
    if (dmtxMatrix3VMultiplyBy(&origin, region.fit2raw) != DmtxPass ||
        dmtxMatrix3VMultiplyBy(&alongX, region.fit2raw) != DmtxPass ||
        dmtxMatrix3VMultiplyBy(&alongY, region.fit2raw) != DmtxPass)
        return false;
    const double xAxisDx = alongX.X - origin.X;
    const double xAxisDy = alongX.Y - origin.Y;
    const double yAxisDx = alongY.X - origin.X;
    const double yAxisDy = alongY.Y - origin.Y;
    return xAxisDx > std::abs(xAxisDy) && yAxisDy > std::abs(yAxisDx);
}

Decoded fromDmtxMessage(const DmtxMessage& message) {
    Decoded decoded;
    decoded.ok = true;
    decoded.bytes.assign(message.output, message.output + message.outputIdx);
    if (message.codeSize > 0) {
        decoded.gs1 = message.code[0] == kFnc1Codeword;
        decoded.readerInit = message.code[0] == kReaderProgrammingCodeword;
    }
    return decoded;
}

Decoded decodeDmtxImage(DmtxImage* image) {
    DmtxPtr<DmtxDecode> decode(dmtxDecodeCreate(image, 1));
    if (!decode)
        return failure("dmtx: dmtxDecodeCreate failed");
    dmtxDecodeSetProp(decode.get(), DmtxPropFnc1, kFnc1AsGroupSeparator);

    bool sawRotated = false;
    for (int attempt = 0; attempt < kMaxDmtxRegions; ++attempt) {
        // Without a timeout the search stops once every scan position has been visited.
        DmtxPtr<DmtxRegion> region(dmtxRegionFindNext(decode.get(), nullptr));
        if (!region)
            break;
        DmtxPtr<DmtxMessage> message(
            dmtxDecodeMatrixRegion(decode.get(), region.get(), DmtxUndefined));
        if (!message)
            continue;
        if (isUpright(*region))
            return fromDmtxMessage(*message);
        sawRotated = true;
    }
    return failure(sawRotated ? "dmtx: symbol reads only rotated" : "dmtx: no symbol found");
}

} // namespace

std::vector<std::uint8_t> renderGrey(const ModuleMatrix& matrix, int pixelsPerModule,
                                     int quietModules, int& width, int& height) {
    width = (matrix.cols + 2 * quietModules) * pixelsPerModule;
    height = (matrix.rows + 2 * quietModules) * pixelsPerModule;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, kWhite);
    for (int y = 0; y < height; ++y) {
        const int row = y / pixelsPerModule - quietModules;
        if (row < 0 || row >= matrix.rows)
            continue;
        for (int x = 0; x < width; ++x) {
            const int col = x / pixelsPerModule - quietModules;
            if (col >= 0 && col < matrix.cols && isDark(matrix, row, col))
                pixels[static_cast<std::size_t>(y) * width + x] = kBlack;
        }
    }
    return pixels;
}

Decoded decodeWithZxing(const ModuleMatrix& matrix) {
    if (!hasConsistentSize(matrix))
        return failure("zxing: module count does not match rows x cols");
    int width = 0;
    int height = 0;
    const auto pixels = renderGrey(matrix, kPixelsPerModule, kQuietModules, width, height);
    const ZXing::ImageView image(pixels.data(), width, height, ZXing::ImageFormat::Lum);
    return fromZxingResult(ZXing::ReadBarcode(image, zxingHints()));
}

Decoded decodeWithDmtx(const ModuleMatrix& matrix) {
    if (!hasConsistentSize(matrix))
        return failure("dmtx: module count does not match rows x cols");
    // libdmtx's region finder now and then misses a clean symbol at one scale and finds it at
    // the next (seen with two-region rectangles at 4 pixels a module), so a miss is tried again
    // once at another scale before it counts.
    Decoded decoded;
    for (int pixelsPerModule : {kPixelsPerModule, kPixelsPerModule + 1}) {
        int width = 0;
        int height = 0;
        auto pixels = renderGrey(matrix, pixelsPerModule, kQuietModules, width, height);
        DmtxPtr<DmtxImage> image(dmtxImageCreate(pixels.data(), width, height, DmtxPack8bppK));
        if (!image)
            return failure("dmtx: dmtxImageCreate failed");
        decoded = decodeDmtxImage(image.get());
        if (decoded.ok)
            break;
    }
    return decoded;
}

} // namespace oracle
