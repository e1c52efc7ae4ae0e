// Draws the program's built-in pictures with the encoder library's own PNG writer: the 16 x 16
// window icon (a 16 x 16 symbol, one pixel a module) and the 72 x 72 palette logo of the about
// box (an 18 x 18 symbol, four pixels a module).
// Usage: quillery_images <icon.png> <logo.png>
#include "Brackwell.h"
#include "compat/memory_stream.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr unsigned kAsciiExactSize = (5u | 0x80u) << 8;

struct Picture {
    const char* data;
    int sizeId;
    int modulePixels;
};

bool WritePng(DataMatrixResult result, int modulePixels, const char* path) {
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        return false;
    }
    PaintDataMatrixImageRaster2(result, stream, modulePixels, 0x1F3A93, 0xFFFFFF, 0);
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    stream->Seek(zero, STREAM_SEEK_CUR, &end);
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(stream, &block);
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(GlobalLock(block)),
              static_cast<std::streamsize>(end.QuadPart));
    GlobalUnlock(block);
    stream->Release();
    return static_cast<bool>(out.flush());
}

bool Draw(const Picture& picture, const char* path) {
    DataMatrixResult result = nullptr;
    if (DataMatrixEncode(picture.data, static_cast<unsigned>(picture.sizeId) | kAsciiExactSize,
                         &result) != 0) {
        std::fprintf(stderr, "quillery_images: cannot encode '%s'\n", picture.data);
        return false;
    }
    const bool written = WritePng(result, picture.modulePixels, path);
    DestroyDataMatrixEncodeResult(result);
    if (!written) {
        std::fprintf(stderr, "quillery_images: cannot write %s\n", path);
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillery_images <icon.png> <logo.png>\n");
        return 2;
    }
    const Picture icon{"Quillery", 3, 1};
    const Picture logo{"Veltrin Quillery", 4, 4};
    return Draw(icon, argv[1]) && Draw(logo, argv[2]) ? 0 : 1;
}
