#include "PreviewPicture.h"

#include "compat/memory_stream.h"

namespace {

constexpr int kPng = 0;

QPixmap pixmapFromStreamMemory(IStream* stream) {
    QPixmap pixmap;
    HGLOBAL block = nullptr;
    if (FAILED(GetHGlobalFromStream(stream, &block))) {
        return pixmap;
    }
    // The block may run past the end of the PNG; the decoder stops at the image's end.
    if (const void* bytes = GlobalLock(block)) {
        pixmap.loadFromData(static_cast<const uchar*>(bytes), static_cast<uint>(GlobalSize(block)));
        GlobalUnlock(block);
    }
    return pixmap;
}

} // namespace

QPixmap paintPreviewPicture(DataMatrixResult result, int modulePixels, std::uint32_t fore,
                            std::uint32_t back) {
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        return QPixmap();
    }
    PaintDataMatrixImageRaster2(result, stream, modulePixels, fore, back, kPng);
    QPixmap pixmap = pixmapFromStreamMemory(stream);
    stream->Release(); // frees the block
    return pixmap;
}
