#include "tilvane2/output/BmpImage.h"
#include "tilvane2/output/RasterWriters.h"

namespace tilvane2 {

namespace {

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

} // namespace

std::int32_t WriteSymbolBmp(I2DBitPattern* pattern, std::ostream& out, std::int32_t moduleWidth,
                            std::int32_t moduleHeight, std::uint32_t fore, std::uint32_t back) {
    const int rows = pattern->GetRows();
    const int cols = pattern->GetCols();
    if (!RasterPictureFits(cols, rows, moduleWidth, moduleHeight)) {
        return kRasterWriterFailed;
    }
    BmpImage image;
    image.SetDepth(8);
    // A size below 1 is refused by Resize, which warns and keeps the picture at 1 x 1.
    image.Resize(cols * moduleWidth, rows * moduleHeight);
    const BmpPixel dark = ToPixel(fore);
    const BmpPixel light = ToPixel(back);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            PaintModule(image, r, c, moduleWidth, moduleHeight,
                        pattern->GetModule(r, c) ? dark : light);
        }
    }
    image.WriteBmp(out);
    return 0;
}

} // namespace tilvane2
