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

} // namespace oracle
