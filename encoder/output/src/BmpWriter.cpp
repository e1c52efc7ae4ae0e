/*
 * Paints a symbol into a BmpImage, each module a block of whole pixels in the fore or back colour,
 * and writes it as an 8-bit BMP. The bounds are checked before any memory is taken. A failed
 * allocation returns kPictureNotMade, with nothing written.
 */
#include "tilvane2/output/BmpImage.h"
#include "tilvane2/output/RasterWriters.h"

#include <algorithm>
#include <limits>
#include <new>

namespace tilvane2 {

namespace {

// Splits 0x00RRGGBB into its channels; alpha stays 0.
BmpPixel ToPixel(std::uint32_t rgb) {
    BmpPixel pixel{};
    pixel.Red = static_cast<std::uint8_t>(rgb >> 16);
    pixel.Green = static_cast<std::uint8_t>(rgb >> 8);
    pixel.Blue = static_cast<std::uint8_t>(rgb);
    pixel.Alpha = 0;
    return pixel;
}

void PaintModule(BmpImage& image, int row, int col, int moduleWidth, int moduleHeight,
                 const BmpPixel& colour) {
    for (int y = row * moduleHeight; y < (row + 1) * moduleHeight; ++y) {
        for (int x = col * moduleWidth; x < (col + 1) * moduleWidth; ++x) {
            *image.PixelAt(x, y) = colour;
        }
    }
}

void PaintModules(BmpImage& image, const ModuleSource& modules, int moduleWidth, int moduleHeight,
                  const BmpPixel& dark, const BmpPixel& light) {
    for (int r = 0; r < modules.GetRows(); ++r) {
        for (int c = 0; c < modules.GetCols(); ++c) {
            PaintModule(image, r, c, moduleWidth, moduleHeight,
                        modules.GetModule(r, c) ? dark : light);
        }
    }
}

// Keeps the 64-bit size in range for Resize. Within the bounds checked before, it changes nothing.
int ClampedToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

std::int32_t WriteSymbolBmp(const ModuleSource& modules, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back) {
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    // The products are taken in 64 bits so that a large module size cannot wrap before
    // BmpPictureFits sees it.
    const std::int64_t width = std::int64_t{cols} * moduleWidth;
    const std::int64_t height = std::int64_t{rows} * moduleHeight;
    const bool positive = moduleWidth >= 1 && moduleHeight >= 1;
    if (positive && !BmpPictureFits(width, height)) {
        return kPictureNotMade;
    }
    BmpImage image;
    // At 8 bits, each colour is stored as its nearest entry in the standard palette, so a fore or
    // back colour outside that palette comes out approximated.
    image.SetDepth(8);
    // A size below 1 is refused by Resize, which warns and keeps the picture at 1 x 1 white.
    bool resized = false;
    try {
        resized = image.Resize(ClampedToInt(width), ClampedToInt(height));
    } catch (const std::bad_alloc&) {
        return kPictureNotMade;
    }
    if (resized) {
        PaintModules(image, modules, moduleWidth, moduleHeight, ToPixel(fore), ToPixel(back));
    }
    image.WriteBmp(out);
    return 0;
}

} // namespace tilvane2
