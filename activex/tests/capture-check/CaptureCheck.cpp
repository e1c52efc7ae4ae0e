// Decodes, natively, the pictures the control's Windows tests captured and the files it
// exported: every name.pgm, .png, .bmp, .svg, .eps and .emf in the folder, read or rendered by
// the readers of the encoder library's writer tests, must decode with zxing-cpp to the text in
// name.txt. Fails when the folder holds no picture, so that captures which were never written
// do not pass.
//
//   orrinet_capture_check FOLDER
#include "oracle/DecoderOracle.h"
#include "support/ImageReaders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

bool ReadPgm(const fs::path& path, oracle::GreyImage& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    in.get();
    if (!in || magic != "P5" || maximum != 255 || image.width < 1 || image.height < 1) {
        return false;
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    in.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
    return static_cast<bool>(in);
}

// The smallest part holding every pixel darker than the middle grey, as the decoder takes it.
oracle::GreyImage CroppedToSymbol(const oracle::GreyImage& image) {
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[static_cast<std::size_t>(y) * image.width + x] < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return image;
    }
    oracle::GreyImage cropped;
    cropped.width = right - left + 1;
    cropped.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        cropped.pixels.insert(cropped.pixels.end(), row + left, row + right + 1);
    }
    return cropped;
}

// The picture in the file, read or rendered as the writer tests do; an error text where none.
std::string PictureOf(const fs::path& path, oracle::GreyImage& image) {
    const std::string type = path.extension().string();
    if (type == ".pgm") {
        return ReadPgm(path, image) ? "" : "not a grey-scale picture";
    }
    imagereaders::Picture picture;
    if (type == ".png" || type == ".bmp") {
        picture = imagereaders::ReadWithImageMagick(path);
    } else if (type == ".svg") {
        picture = imagereaders::RenderSvg(path, 300);
    } else if (type == ".eps") {
        picture = imagereaders::RenderEps(path, 300);
    } else {
        picture = imagereaders::RenderEmf(path, 400);
    }
    image = picture.image;
    return picture.error;
}

bool IsPicture(const fs::path& path) {
    for (const char* type : {".pgm", ".png", ".bmp", ".svg", ".eps", ".emf"}) {
        if (path.extension() == type) {
            return true;
        }
    }
    return false;
}

bool Check(const fs::path& pgm) {
    std::ifstream textFile(fs::path(pgm).replace_extension(".txt"), std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(textFile)), {});
    oracle::GreyImage image;
    const std::string error = PictureOf(pgm, image);
    if (!error.empty()) {
        std::cout << pgm.filename().string() << ": " << error << "\n";
        return false;
    }
    const oracle::Decoded decoded = oracle::decodeImageWithZxing(CroppedToSymbol(image));
    const std::string text(decoded.bytes.begin(), decoded.bytes.end());
    const bool ok = decoded.ok && text == expected;
    std::cout << pgm.filename().string() << ": "
              << (ok ? "decodes to \"" + text + "\""
                     : "expected \"" + expected + "\", got " +
                           (decoded.ok ? "\"" + text + "\"" : decoded.error))
              << '\n';
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::cerr << "usage: orrinet_capture_check FOLDER (a folder of captures)\n";
        return 2;
    }
    int pictures = 0;
    bool allDecoded = true;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (IsPicture(entry.path())) {
            ++pictures;
            allDecoded = Check(entry.path()) && allDecoded;
        }
    }
    if (pictures == 0) {
        std::cout << "no captures in " << argv[1] << '\n';
        return 1;
    }
    return allDecoded ? 0 : 1;
}
