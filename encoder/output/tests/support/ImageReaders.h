// Reads image files back with third-party readers, for tests of the image writers: PNG through
// libpng and pngcheck, BMP through ImageMagick, SVG through rsvg-convert, EPS through
// ghostscript and EMF through emf2svg then rsvg-convert. The pictures come back as grey images
// for the decoder oracle (oracle::decodeImageWithZxing and oracle::decodeImageWithDmtx).
#pragma once

#include "oracle/DecoderOracle.h"
#include "support/Command.h"
#include "support/PngReader.h"

#include <filesystem>
#include <string>

namespace imagereaders {

// A picture, or why there is none: `error` is empty exactly when the reader gave a picture.
struct Picture {
    GreyImage image;
    std::string error;
    bool ok() const { return error.empty(); }
};

// `pngcheck -v`: ok() when it found no error; its report is in output.
CommandResult RunPngcheck(const std::filesystem::path& path);

// The first image of any file that ImageMagick reads (BMP here), laid over white and turned to
// 8-bit grey.
Picture ReadWithImageMagick(const std::filesystem::path& path);

// Renders at the given resolution: an SVG's millimetres become dpi / 25.4 pixels each, an EPS
// file is cropped to its bounding box of points (dpi / 72 pixels each). White background.
Picture RenderSvg(const std::filesystem::path& path, double dpi);
Picture RenderEps(const std::filesystem::path& path, double dpi);

// Converts with emf2svg into an SVG, then renders that with rsvg-convert at 96 dpi, where one
// pixel of the SVG is one of the picture. emf2svg sizes the SVG by the header's bounds, or, when
// maxSidePixels is above 0, scales it to fit a square of that many pixels.
Picture RenderEmf(const std::filesystem::path& path, int maxSidePixels);

// The module matrix of a picture of a symbol that fills it edge to edge, read at the centre of
// each of the rows x cols cells: dark below mid-grey.
oracle::ModuleMatrix SampleModules(const GreyImage& image, int rows, int cols);

} // namespace imagereaders
