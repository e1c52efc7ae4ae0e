// Test-only decoder oracle: renders a module matrix to a grey-scale image and reads it back
// with two independent third-party decoders, zxing-cpp and libdmtx.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

// Row-major, top row first, 1 = dark, 0 = light, no quiet zone.
struct ModuleMatrix {
    int rows = 0, cols = 0;
    std::vector<std::uint8_t> modules;
};

// Fields a decoder cannot report keep their default ("none/unknown") value.
struct Decoded {
    bool ok = false;
    std::string error;               // why decoding failed, when !ok
    std::vector<std::uint8_t> bytes; // the decoded message bytes, as raw as the decoder gives them
    std::string symbologyIdentifier; // e.g. "]d1", "]d2"; empty when the decoder doesn't say
    bool gs1 = false;                // FNC1 in first position
    bool readerInit = false;         // reader programming
    int eci = -1;                    // first ECI designator value found, -1 when none/unknown
    int structuredAppendIndex = -1;  // 0-based position in the set, -1 when none/unknown
    int structuredAppendCount = -1;
    std::string structuredAppendId; // file id as the decoder reports it
};

// Scales every module to pixelsPerModule x pixelsPerModule pixels and surrounds the symbol with
// quietModules light modules. Returns width * height bytes, top row first, 0 = black, 255 = white.
std::vector<std::uint8_t> renderGrey(const ModuleMatrix& matrix, int pixelsPerModule,
                                     int quietModules, int& width, int& height);

Decoded decodeWithZxing(const ModuleMatrix& matrix);
Decoded decodeWithDmtx(const ModuleMatrix& matrix);

// A picture as a reader gives it back: width * height bytes, top row first, 0 = black,
// 255 = white.
struct GreyImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// The largest picture side the image decoders take; larger ones are refused, not decoded.
constexpr int kMaxImageSide = 20000;

// The symbol's module rows and columns, when the caller knows them.
struct ModuleGrid {
    int rows = 0, cols = 0; // 0: unknown
};

// Decode a picture of one upright symbol that fills it edge to edge, as the image writers make
// them (no quiet zone): a light margin of a fifth of the longer side is put around it first.
// A picture whose modules are not square (known from the grid) is first resampled so that they
// are, and a picture under 150 pixels on its longer side is enlarged by a whole factor.
Decoded decodeImageWithZxing(const GreyImage& image, ModuleGrid grid = {});

// The same for libdmtx, which is slow on big pictures and unsure on tiny modules, so the picture
// is resampled first: to five pixels a module when the grid is known, else enlarged as above or
// shrunk until its longer side is at most kDmtxMaxSide.
constexpr int kDmtxMaxSide = 480;
Decoded decodeImageWithDmtx(const GreyImage& image, ModuleGrid grid = {});
// Only the column count known: five pixels a module across, the picture's aspect kept.
Decoded decodeImageWithDmtx(const GreyImage& image, int modulesAcross);

} // namespace oracle
