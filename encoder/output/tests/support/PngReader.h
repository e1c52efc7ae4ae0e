// Reads a PNG file with libpng and reports what a test of a PNG writer looks at.
#pragma once

#include "oracle/DecoderOracle.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace imagereaders {

using GreyImage = oracle::GreyImage;

struct PngColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PngColour& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

struct PngText {
    std::string keyword, text;
    bool operator==(const PngText& other) const {
        return keyword == other.keyword && text == other.text;
    }
};

struct PngTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const PngTime& other) const {
        return year == other.year && month == other.month && day == other.day &&
               hour == other.hour && minute == other.minute && second == other.second;
    }
};

struct PngFile {
    std::string error; // empty when libpng read the whole file
    // From IHDR; these are kept even when the pixel data then fails to read.
    int width = 0, height = 0;
    int bitDepth = 0;
    int colourType = -1; // 0 grey, 2 RGB, 3 indexed, 4 grey and alpha, 6 RGB and alpha
    int interlace = -1;  // 0 none, 1 Adam7
    std::vector<PngColour> palette;
    std::vector<std::string> chunks; // chunk types in file order, as the bytes hold them
    std::vector<PngText> texts;      // the tEXt chunks, in file order
    std::optional<PngTime> time;     // tIME
    // Every pixel as 8-bit grey: palette expanded, 16 bits cut to 8, colour weighted to grey,
    // transparency laid over white.
    GreyImage grey;
    // For an indexed image: the palette index of every pixel, one byte each, top row first.
    std::vector<std::uint8_t> paletteIndexes;

    bool ok() const { return error.empty(); }
};

PngFile ReadPng(const std::vector<std::uint8_t>& bytes);
PngFile ReadPng(const std::filesystem::path& path);

// The chunk types of a PNG byte string in order, up to IEND; empty without the signature. A
// chunk whose length runs past the end is listed, and the walk stops there.
std::vector<std::string> PngChunkTypes(const std::vector<std::uint8_t>& bytes);

// The PNG byte string without its chunks of this type (such as "tIME", the one part that
// depends on the moment of writing); the bytes as they are without the signature.
std::vector<std::uint8_t> WithoutPngChunks(std::vector<std::uint8_t> bytes,
                                           const std::string& type);

} // namespace imagereaders
