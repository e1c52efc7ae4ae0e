// A symbol as a raster image: palette PNG or 8-bit BMP, each module a block of whole pixels,
// no quiet zone.
#pragma once

#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleSource.h"
#include "tilvane2/output/PaintOptions.h"

#include <cstdint>
#include <ostream>

namespace tilvane2 {

// The BMP writer holds its picture, as a BmpImage of 4 bytes a pixel, so it refuses pictures of
// more than 2^28 pixels (16384 x 16384, 1 GiB in memory, a file of 256 MB) or more than 2^20
// pixels a side (each column costs bookkeeping of its own). The PNG writer holds one row and
// leaves the bounds to the PNG library (1000000 pixels a side).
inline constexpr std::int64_t kMaxBmpSide = std::int64_t{1} << 20;
inline constexpr std::int64_t kMaxBmpPixels = std::int64_t{1} << 28;
// The PNG library's bound on each side.
inline constexpr std::int64_t kMaxPngSide = 1000000;

// 0 PNG, 4 BMP; 0, or kPictureNotMade for any other type and whatever the writer refuses.
std::int32_t WriteRasterImage(const RasterPaintOptions& options, const ModuleSource& modules,
                              std::int32_t imageType, std::ostream& out);

// 0, or kPictureNotMade when the PNG library refused the picture (a module size below 1, a
// side beyond its bounds) or failed, among others because the stream failed.
std::int32_t WriteSymbolPng(const ModuleSource& modules, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back);

// 0, or kPictureNotMade when the picture is beyond the bounds or its memory cannot be had
// (nothing is written then). A module size below 1 gives the 1 x 1 white picture with the
// warning of BmpImage::Resize.
std::int32_t WriteSymbolBmp(const ModuleSource& modules, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back);

// Whether the BMP writer takes a picture of width x height pixels, both at least 1.
bool BmpPictureFits(std::int64_t width, std::int64_t height);

} // namespace tilvane2
