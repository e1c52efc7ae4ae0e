// Drawing a result: image files, images into a caller's stream, metafiles and the clipboard.
#include "Brackwell.h"

#include "Guarded.h"
#include "ResultAccess.h"
#include "tilvane2/output/FileOutput.h"
#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/RasterWriters.h"
#include "tilvane2/output/StreamDevice.h"
#include "tilvane2/output/SymbolMetafile.h"
#include "tilvane2/output/VectorWriters.h"

namespace {

// Every call that takes a result returns this, 8 in the tests, when the handle is null, before any
// path, stream or clipboard is touched.
constexpr int32_t kNullResult = 8;
constexpr int32_t kOutputNotWritten = tilvane2::kOutputNotWritten;
constexpr int32_t kPictureNotMade = tilvane2::kPictureNotMade;

using brackwell::PatternRef;
using tilvane2::RasterPaintOptions;
using tilvane2::VectorPaintOptions;

// The pattern is taken before the output is opened. A file whose picture was not made or not
// written in full is not kept.
template <class Writer>
int32_t PaintToFile(DataMatrixResult result, const WCHAR* path, Writer write) {
    // Returning here, before the path reaches WriteToFile, leaves anything already at the path as
    // it was; the tests see an empty folder after a null result.
    if (!result) {
        return kNullResult;
    }
    // The pattern interface is queried before the file is opened and is released when PaintToFile
    // returns, after WriteToFile has finished, so the writer only borrows it.
    PatternRef pattern(result, tilvane2::IID_I2DBitPattern);
    // The writer gets the borrowed pattern and the stream WriteToFile supplies, and its code is
    // what the lambda hands back to WriteToFile.
    return tilvane2::WriteToFile(path,
                                 [&](std::ostream& out) { return write(pattern.get(), out); });
}

// Bytes that reached the caller's stream before a failure stay there.
template <class Writer>
int32_t PaintToStream(DataMatrixResult result, IStream* stream, Writer write) {
    if (!result) {
        return kNullResult;
    }
    // The result is checked before the stream, so a null result with a null stream still gives 8
    // and not 10.
    PatternRef pattern(result, tilvane2::IID_I2DBitPattern);
    if (!stream) {
        return kOutputNotWritten;
    }
    // Bytes go to the caller's stream at its current position, so bytes already there, such as a
    // four-byte lead in the tests, stay in front of the picture.
    tilvane2::IStreamOutput out(stream);
    const int32_t made = write(pattern.get(), out);
    // Buffered bytes must reach the caller's stream before the check, so a failure on that last
    // write still shows as a bad stream and turns the writer's code into kOutputNotWritten.
    out.flush();
    return out.good() ? made : kOutputNotWritten;
}

// The settings are captured by value, so the lambda can outlive this call; the one pixel count
// serves as both module width and module height.
auto RasterWriter(int32_t modulePixels, uint32_t fore, uint32_t back, int32_t imageType) {
    return [=](tilvane2::I2DBitPattern* pattern, std::ostream& out) {
        const RasterPaintOptions options(modulePixels, modulePixels, fore, back);
        return tilvane2::WriteRasterImage(options, pattern, imageType, out);
    };
}

// Like RasterWriter, but the module size is the one the exported calls name in hundredths of a
// millimetre, and it goes to the options with dpi for both directions.
auto VectorWriter(int32_t moduleSize, int32_t dpi, uint32_t fore, uint32_t back,
                  int32_t imageType) {
    return [=](tilvane2::I2DBitPattern* pattern, std::ostream& out) {
        const VectorPaintOptions options(moduleSize, moduleSize, dpi, fore, back);
        return tilvane2::WriteVectorImage(options, pattern, imageType, out);
    };
}

} // namespace

extern "C" {

int32_t PaintDataMatrixImageRaster(DataMatrixResult result, const BrackwellWideChar* path,
                                   int32_t modulePixels, uint32_t fore, uint32_t back,
                                   int32_t imageType) {
    // An exception that escapes the body becomes kPictureNotMade, so none crosses the C boundary.
    return brackwell::Guarded<int32_t>(kPictureNotMade, [&] {
        return PaintToFile(result, path, RasterWriter(modulePixels, fore, back, imageType));
    });
}

int32_t PaintDataMatrixImageVector(DataMatrixResult result, const BrackwellWideChar* path,
                                   int32_t moduleHundredthsMm, int32_t dpi, uint32_t fore,
                                   uint32_t back, int32_t imageType) {
    return brackwell::Guarded<int32_t>(kPictureNotMade, [&] {
        return PaintToFile(result, path,
                           VectorWriter(moduleHundredthsMm, dpi, fore, back, imageType));
    });
}

// The stream calls differ from the file calls only in where the bytes go: the caller's IStream,
// which is neither created nor truncated here.
int32_t PaintDataMatrixImageRaster2(DataMatrixResult result, IStream* stream, int32_t modulePixels,
                                    uint32_t fore, uint32_t back, int32_t imageType) {
    return brackwell::Guarded<int32_t>(kPictureNotMade, [&] {
        return PaintToStream(result, stream, RasterWriter(modulePixels, fore, back, imageType));
    });
}

int32_t PaintDataMatrixImageVector2(DataMatrixResult result, IStream* stream,
                                    int32_t moduleHundredthsMm, int32_t dpi, uint32_t fore,
                                    uint32_t back, int32_t imageType) {
    return brackwell::Guarded<int32_t>(kPictureNotMade, [&] {
        return PaintToStream(result, stream,
                             VectorWriter(moduleHundredthsMm, dpi, fore, back, imageType));
    });
}

// The caller owns any non-null metafile handle that is returned; the tests free it with
// DeleteEnhMetaFile.
HENHMETAFILE PaintDataMatrixImageEMF(DataMatrixResult result, int32_t moduleHundredthsMm,
                                     int32_t dpi, uint32_t fore, uint32_t back) {
    if (!result) {
        return nullptr;
    }
    return brackwell::Guarded<HENHMETAFILE>(nullptr, [&] {
        PatternRef pattern(result, tilvane2::IID_I2DBitPattern);
        VectorPaintOptions options(moduleHundredthsMm, moduleHundredthsMm, dpi, fore, back);
        return tilvane2::CreateSymbolMetafile(options, pattern.get());
    });
}

int32_t PaintDataMatrixImageClipboard(DataMatrixResult result, int32_t moduleHundredthsMm,
                                      int32_t dpi, uint32_t fore, uint32_t back) {
    if (!result) {
        return kNullResult;
    }
    // No metafile is made below one dot per inch; the clipboard is left as it is.
    if (!tilvane2::HasDeviceGrid(dpi)) {
        return kPictureNotMade;
    }
    return brackwell::Guarded<int32_t>(0, [&] {
        // The clipboard call's own code is returned; the tests expect 0 both after a copy and when
        // another window holds the clipboard open, in which case the clipboard is left unchanged.
        PatternRef pattern(result, tilvane2::IID_I2DBitPattern);
        VectorPaintOptions options(moduleHundredthsMm, moduleHundredthsMm, dpi, fore, back);
        return tilvane2::CopySymbolToClipboard(options, pattern.get());
    });
}

} // extern "C"
