/*
 * Picks the raster writer for an image type and passes on the module size and colours from the
 * options. Any type other than PNG or BMP gives kPictureNotMade and writes nothing.
 */
#include "tilvane2/output/RasterWriters.h"

namespace tilvane2 {

std::int32_t WriteRasterImage(const RasterPaintOptions& options, const ModuleSource& modules,
                              std::int32_t imageType, std::ostream& out) {
    switch (imageType) {
    case kImagePng:
        return WriteSymbolPng(modules, out, options.moduleWidth, options.moduleHeight, options.fore,
                              options.back);
    case kImageBmp:
        return WriteSymbolBmp(modules, out, options.moduleWidth, options.moduleHeight, options.fore,
                              options.back);
    default:
        return kPictureNotMade;
    }
}

// Both sides pass their own limit before their product is formed.
bool BmpPictureFits(std::int64_t width, std::int64_t height) {
    return width <= kMaxBmpSide && height <= kMaxBmpSide && width * height <= kMaxBmpPixels;
}

} // namespace tilvane2
