#include "oracle/DecoderOracle.h"

#include <ZXing/ReadBarcode.h>
#include <dmtx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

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

// ---- pictures -----------------------------------------------------------------------------

namespace {

constexpr int kMarginDivisor = 5;
constexpr int kMinMarginPixels = 4;
constexpr int kMinDecodeSide = 150;
constexpr int kDmtxPixelsPerModule = 5;
constexpr double kDmtxRetryScale = 0.8; // five pixels a module become four
constexpr std::uint8_t kMidGrey = 128;

struct Size {
    int width, height;
};

std::string checkImage(const GreyImage& image) {
    if (image.width <= 0 || image.height <= 0)
        return "empty picture";
    if (image.width > kMaxImageSide || image.height > kMaxImageSide)
        return "picture larger than " + std::to_string(kMaxImageSide) + " pixels a side";
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return "pixel count does not match width x height";
    return {};
}

bool isKnown(ModuleGrid grid) {
    return grid.rows > 0 && grid.cols > 0;
}

int longerSide(const GreyImage& image) {
    return std::max(image.width, image.height);
}

GreyImage withLightMargin(const GreyImage& image) {
    const int margin = std::max(kMinMarginPixels, longerSide(image) / kMarginDivisor);
    GreyImage framed;
    framed.width = image.width + 2 * margin;
    framed.height = image.height + 2 * margin;
    framed.pixels.assign(static_cast<std::size_t>(framed.width) * framed.height, kWhite);
    for (int y = 0; y < image.height; ++y) {
        const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        const auto to =
            framed.pixels.begin() + static_cast<std::ptrdiff_t>(y + margin) * framed.width + margin;
        std::copy(from, from + image.width, to);
    }
    return framed;
}

// Source pixels [first, last) that destination pixel i of `to` covers on an axis of `from`
// pixels; at least one, so that enlarging repeats pixels.
std::pair<int, int> coveredSpan(int i, int to, int from) {
    const auto first = static_cast<int>(static_cast<long long>(i) * from / to);
    const auto last = static_cast<int>(static_cast<long long>(i + 1) * from / to);
    return {first, std::max(first + 1, last)};
}

int clampedSide(double side) {
    return static_cast<int>(std::lround(std::clamp(side, 1.0, double{kMaxImageSide})));
}

// Area average, then a hard threshold: both decoders read clean edges best.
GreyImage resampledToBlackAndWhite(const GreyImage& image, Size size) {
    GreyImage out;
    out.width = size.width;
    out.height = size.height;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const auto [y0, y1] = coveredSpan(y, out.height, image.height);
        for (int x = 0; x < out.width; ++x) {
            const auto [x0, x1] = coveredSpan(x, out.width, image.width);
            long long sum = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    sum += image.pixels[static_cast<std::size_t>(sy) * image.width + sx];
            const long long count = static_cast<long long>(y1 - y0) * (x1 - x0);
            out.pixels[static_cast<std::size_t>(y) * out.width + x] =
                sum >= kMidGrey * count ? kWhite : kBlack;
        }
    }
    return out;
}

Size scaled(const GreyImage& image, double factor) {
    return {clampedSide(image.width * factor), clampedSide(image.height * factor)};
}

Size modulesOf(ModuleGrid grid, double pixelsPerModule) {
    return {clampedSide(grid.cols * pixelsPerModule), clampedSide(grid.rows * pixelsPerModule)};
}

// Both decoders miss symbols of one or two pixels a module; a whole factor keeps every module
// the same size.
int enlargement(const GreyImage& image) {
    return (kMinDecodeSide + longerSide(image) - 1) / longerSide(image);
}

// zxing reads the picture as it is, unless its modules are not square or too small.
GreyImage forZxing(const GreyImage& image, ModuleGrid grid) {
    if (isKnown(grid) && static_cast<long long>(image.width) * grid.rows !=
                             static_cast<long long>(image.height) * grid.cols) {
        const double longerModule = std::max(static_cast<double>(image.width) / grid.cols,
                                             static_cast<double>(image.height) / grid.rows);
        return forZxing(resampledToBlackAndWhite(image, modulesOf(grid, std::ceil(longerModule))),
                        {});
    }
    const int factor = enlargement(image);
    return factor == 1 ? image : resampledToBlackAndWhite(image, scaled(image, factor));
}

// The size for libdmtx's first try: kDmtxPixelsPerModule a module when the grid or the column
// count is known; else small pictures enlarged and big ones shrunk to kDmtxMaxSide on the longer
// side.
Size dmtxSize(const GreyImage& image, ModuleGrid grid, double retryScale) {
    if (isKnown(grid))
        return modulesOf(grid, kDmtxPixelsPerModule * retryScale);
    if (grid.cols > 0)
        return scaled(image, grid.cols * kDmtxPixelsPerModule * retryScale / image.width);
    const int longer = longerSide(image);
    const double factor = longer > kDmtxMaxSide ? static_cast<double>(kDmtxMaxSide) / longer
                                                : static_cast<double>(enlargement(image));
    return scaled(image, factor * retryScale);
}

} // namespace

Decoded decodeImageWithZxing(const GreyImage& image, ModuleGrid grid) {
    if (const std::string bad = checkImage(image); !bad.empty())
        return failure("zxing: " + bad);
    const GreyImage framed = withLightMargin(forZxing(image, grid));
    const ZXing::ImageView view(framed.pixels.data(), framed.width, framed.height,
                                ZXing::ImageFormat::Lum);
    return fromZxingResult(ZXing::ReadBarcode(view, zxingHints()));
}

Decoded decodeImageWithDmtx(const GreyImage& image, ModuleGrid grid) {
    if (const std::string bad = checkImage(image); !bad.empty())
        return failure("dmtx: " + bad);
    // As with module matrices, a miss is tried once more at another scale before it counts.
    Decoded decoded;
    for (double retryScale : {1.0, kDmtxRetryScale}) {
        GreyImage framed =
            withLightMargin(resampledToBlackAndWhite(image, dmtxSize(image, grid, retryScale)));
        DmtxPtr<DmtxImage> dmtx(
            dmtxImageCreate(framed.pixels.data(), framed.width, framed.height, DmtxPack8bppK));
        if (!dmtx)
            return failure("dmtx: dmtxImageCreate failed");
        decoded = decodeDmtxImage(dmtx.get());
        if (decoded.ok)
            break;
    }
    return decoded;
}

Decoded decodeImageWithDmtx(const GreyImage& image, int modulesAcross) {
    return decodeImageWithDmtx(image, ModuleGrid{0, modulesAcross});
}

} // namespace oracle
