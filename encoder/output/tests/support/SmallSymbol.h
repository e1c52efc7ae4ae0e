// The 10 x 10 symbol of "123456" and the writers' output for it, for the writer tests.
#pragma once

#include "tilvane2/output/RasterWriters.h"
#include "tilvane2/output/VectorWriters.h"

#include "support/Encoded.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Default foreground and background colours, passed to both writers unless a test gives its own.
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

inline std::vector<std::uint8_t> BytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Each test gets its own fixture, so pattern points into that test's freshly encoded symbol, and
// data holds the same six characters as bytes.
struct SmallSymbol : ::testing::Test {
    Encoded encoded = Encode("123456", SizeWord(0, kSelectorAscii));
    tilvane2::I2DBitPattern* pattern = encoded.Pattern();
    const std::vector<std::uint8_t> data = BytesOf("123456");

    // Writes the symbol with modulePixels for both module width and height into a string;
    // imageType is passed through to WriteRasterImage unchanged.
    std::string Raster(int imageType, int modulePixels, std::uint32_t fore = kBlack,
                       std::uint32_t back = kWhite) {
        std::ostringstream out;
        tilvane2::WriteRasterImage(
            tilvane2::RasterPaintOptions(modulePixels, modulePixels, fore, back), pattern,
            imageType, out);
        return out.str();
    }

    // Like Raster, but moduleSize serves as both module width and height and dpi goes into
    // VectorPaintOptions.
    std::string Vector(int imageType, int moduleSize, int dpi, std::uint32_t fore = kBlack,
                       std::uint32_t back = kWhite) {
        std::ostringstream out;
        tilvane2::WriteVectorImage(
            tilvane2::VectorPaintOptions(moduleSize, moduleSize, dpi, fore, back), pattern,
            imageType, out);
        return out.str();
    }

    // Counts the modules GetModule reports as set, over every row and column of the pattern.
    int DarkModules() {
        int dark = 0;
        for (int r = 0; r < pattern->GetRows(); ++r) {
            for (int c = 0; c < pattern->GetCols(); ++c) {
                dark += pattern->GetModule(r, c) ? 1 : 0;
            }
        }
        return dark;
    }
};

} // namespace testsupport
