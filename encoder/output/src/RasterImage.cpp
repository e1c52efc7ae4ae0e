#include "tilvane2/output/RasterWriters.h"

namespace tilvane2 {

void WriteRasterImage(const RasterPaintOptions& options, I2DBitPattern* pattern,
                      std::int32_t imageType, std::ostream& out) {
    switch (imageType) {
    case kImagePng:
        WriteSymbolPng(pattern, out, options.moduleWidth, options.moduleHeight, options.fore,
                       options.back);
        break;
    case kImageBmp:
        WriteSymbolBmp(pattern, out, options.moduleWidth, options.moduleHeight, options.fore,
                       options.back);
        break;
    default:
        break;
    }
}

bool RasterPictureFits(std::int32_t cols, std::int32_t rows, std::int32_t moduleWidth,
                       std::int32_t moduleHeight) {
    const std::int64_t width = static_cast<std::int64_t>(cols) * moduleWidth;
    const std::int64_t height = static_cast<std::int64_t>(rows) * moduleHeight;
    return width <= kMaxRasterSide && height <= kMaxRasterSide &&
           width * height <= kMaxRasterPixels;
}

} // namespace tilvane2
