// A symbol as a raster image: palette PNG or 8-bit BMP, each module a block of whole pixels,
// no quiet zone.
#pragma once

#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/PaintOptions.h"

#include <cstdint>
#include <ostream>

namespace tilvane2 {

inline constexpr std::int32_t kRasterWriterFailed = 11;

// Pictures are refused beyond these bounds: a side of more than 65535 pixels, or more than
// 2^26 pixels in all (8192 x 8192), which a BMP holds in memory as 256 MB.
inline constexpr std::int64_t kMaxRasterSide = 65535;
inline constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 26;

// 0 PNG, 4 BMP; any other type writes nothing.
void WriteRasterImage(const RasterPaintOptions& options, I2DBitPattern* pattern,
                      std::int32_t imageType, std::ostream& out);

// 0, or 11 when the PNG library failed or the picture is beyond the bounds.
std::int32_t WriteSymbolPng(I2DBitPattern* pattern, std::ostream& out, std::int32_t moduleWidth,
                            std::int32_t moduleHeight, std::uint32_t fore, std::uint32_t back);

// 0, or 11 when the picture is beyond the bounds (nothing is written then).
std::int32_t WriteSymbolBmp(I2DBitPattern* pattern, std::ostream& out, std::int32_t moduleWidth,
                            std::int32_t moduleHeight, std::uint32_t fore, std::uint32_t back);

// Whether a picture of cols x rows modules of these pixel sizes is within the bounds. Sizes
// below 1 pass: each writer has its own answer to them.
bool RasterPictureFits(std::int32_t cols, std::int32_t rows, std::int32_t moduleWidth,
                       std::int32_t moduleHeight);

} // namespace tilvane2
