// The records handed to the image writers: module size, resolution and colours.
#pragma once

#include <cstdint>

namespace tilvane2 {

inline constexpr std::uint32_t kColourMask = 0x00FFFFFF; // 0x00RRGGBB; the top byte is ignored

// What an image writer answers when it cannot make the picture: a module size the format
// refuses, an unknown image type, or a picture beyond the writer's bounds.
inline constexpr std::int32_t kPictureNotMade = 11;

// Module size in whole pixels.
struct RasterPaintOptions {
    RasterPaintOptions(std::int32_t width, std::int32_t height, std::uint32_t foreColour,
                       std::uint32_t backColour)
        : moduleWidth(width), moduleHeight(height), fore(foreColour & kColourMask),
          back(backColour & kColourMask) {}

    std::int32_t moduleWidth;
    std::int32_t moduleHeight;
    std::uint32_t fore;
    std::uint32_t back;
};

// Module size in hundredths of a millimetre before snapping to the device's pixels.
struct VectorPaintOptions {
    VectorPaintOptions(std::int32_t width, std::int32_t height, std::int32_t dotsPerInch,
                       std::uint32_t foreColour, std::uint32_t backColour)
        : moduleWidth(width), moduleHeight(height), dpi(dotsPerInch),
          fore(foreColour & kColourMask), back(backColour & kColourMask) {}

    std::int32_t moduleWidth;
    std::int32_t moduleHeight;
    std::int32_t dpi;
    std::uint32_t fore;
    std::uint32_t back;
};

// The image format codes of every painting call.
enum ImageType : std::int32_t {
    kImagePng = 0,
    kImageSvg = 1,
    kImageEmf = 2,
    kImageEps = 3,
    kImageBmp = 4,
};

} // namespace tilvane2
