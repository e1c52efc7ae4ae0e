// The members of IOrrinetObj that hand the symbol out: as a picture object, on the clipboard,
// or as an image file.
#include "OrrinetObj.h"

#include "ModuleSize.h"
#include "tilvane2/output/FileOutput.h"
#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/RasterWriters.h"
#include "tilvane2/output/SymbolMetafile.h"
#include "tilvane2/output/VectorWriters.h"

#include <objsafe.h>
#include <olectl.h>

namespace {

// SVG sizes are given in millimetres, and one hundredth of a millimetre is 0.01 of them.
constexpr char kSvgUnit[] = "mm";
constexpr char kEpsCreator[] = "Runeplate";
constexpr float kMillimetresPerHundredth = 0.01f;
using tilvane2::kImageEmf;
using tilvane2::kImageEps;
using tilvane2::kImagePng;
using tilvane2::kImageSvg;

// Sides are computed in 64 bits so a huge pixelsPerModule cannot wrap: 144 columns at 20,000,000
// pixels is 2,880,000,000, past INT32_MAX. PNG is checked against a fixed side limit, BMP through
// the library's own test.
bool RasterFits(const tilvane2::ModuleMatrix& matrix, LONG pixelsPerModule, bool png) {
    const std::int64_t width = std::int64_t{matrix.cols} * pixelsPerModule;
    const std::int64_t height = std::int64_t{matrix.rows} * pixelsPerModule;
    if (png) {
        return width <= tilvane2::kMaxPngSide && height <= tilvane2::kMaxPngSide;
    }
    return tilvane2::BmpPictureFits(width, height);
}

// The metafile maker's options: the module size as width and height, snapped to TargetDPI.
tilvane2::VectorPaintOptions MetafileOptions(const COrrinetObj::SymbolOutputs& symbol) {
    // Width and height both take the one truncated module size. The colours are the translated RGB
    // values, not the OLE colours.
    return tilvane2::VectorPaintOptions(symbol.moduleSize, symbol.moduleSize, symbol.dpi,
                                        symbol.colours.foreRgb, symbol.colours.backRgb);
}

std::int32_t WriteVector(const COrrinetObj::SymbolOutputs& symbol, LONG imageType,
                         std::ostream& out) {
    const tilvane2::ModuleMatrix& m = symbol.matrix;
    const unsigned fore = symbol.colours.foreRgb;
    const unsigned back = symbol.colours.backRgb;
    // The module size snapped to TargetDPI, in hundredths of a millimetre. For SVG it is scaled to
    // millimetres, so a step of 51 becomes 0.51 mm.
    const float step = static_cast<float>(tilvane2::SnapModuleSize(symbol.moduleSize, symbol.dpi));
    switch (imageType) {
    case kImageSvg:
        return tilvane2::WriteSymbolSvg(m.Source(), out, step * kMillimetresPerHundredth,
                                        step * kMillimetresPerHundredth, kSvgUnit, fore, back);
    case kImageEmf:
        // The metafile maker snaps the module size itself.
        return tilvane2::WriteSymbolEmf(m.Source(), out, symbol.moduleSize, symbol.moduleSize,
                                        symbol.dpi, fore, back);
    // Only EPS reaches this branch, because ExportImageVector refuses every other type before
    // writing. EPS gets the snapped step unscaled and no title.
    default:
        return tilvane2::WriteSymbolEps(m.Source(), out, step, step, fore, back, kEpsCreator,
                                        nullptr);
    }
}

} // namespace

// Each call reads the matrix afresh from result_. The module size is the truncated ModuleWidth and
// dpi is TargetDPI as stored.
COrrinetObj::SymbolOutputs COrrinetObj::TakeSymbolOutputs() const {
    return SymbolOutputs{tilvane2::ReadModuleMatrix(result_),
                         orrinet::TruncatedModuleSize(moduleWidth_), targetDpi_,
                         orrinet::TranslateOutputColours(foreColor_, backColor_)};
}

bool COrrinetObj::UntrustedCaller() const {
    return (EnabledSafetyOptions() & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0;
}

STDMETHODIMP COrrinetObj::get_Picture(IPictureDisp** picture) {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = nullptr;
    // The out pointer was cleared first, so every failure leaves it null.
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    const SymbolOutputs symbol = TakeSymbolOutputs();
    tilvane2::VectorPaintOptions options = MetafileOptions(symbol);
    PICTDESC description{};
    description.cbSizeofstruct = sizeof(description);
    description.picType = PICTYPE_ENHMETAFILE;
    description.emf.hemf = tilvane2::CreateSymbolMetafile(options, symbol.matrix.Source());
    // A picture of no metafile would be handed out as a success.
    if (description.emf.hemf == nullptr) {
        return VIEW_E_DRAW;
    }
    // TRUE makes the picture own the metafile, so the metafile is ours to delete only when
    // creation fails.
    const HRESULT made = OleCreatePictureIndirect(&description, IID_IDispatch, TRUE,
                                                  reinterpret_cast<void**>(picture));
    if (FAILED(made)) {
        DeleteEnhMetaFile(description.emf.hemf);
    }
    return made;
}

STDMETHODIMP COrrinetObj::CopyToClipboard() {
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    const SymbolOutputs symbol = TakeSymbolOutputs();
    tilvane2::VectorPaintOptions options = MetafileOptions(symbol);
    tilvane2::CopySymbolToClipboard(options, symbol.matrix.Source());
    return S_OK;
}

STDMETHODIMP COrrinetObj::ExportImageRaster(BSTR filename, LONG pixelsPerModule, LONG imageType) {
    // The safety check comes before encoding, so an untrusted caller is refused even when the text
    // cannot encode.
    if (UntrustedCaller()) {
        return E_ACCESSDENIED;
    }
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    const SymbolOutputs symbol = TakeSymbolOutputs();
    const tilvane2::ModuleMatrix& m = symbol.matrix;
    // Any image type other than PNG is written as BMP.
    const bool png = imageType == kImagePng;
    // A size below 1 is refused before RasterFits multiplies by it.
    if (pixelsPerModule < 1 || !RasterFits(m, pixelsPerModule, png)) {
        return E_INVALIDARG;
    }
    const auto write = png ? tilvane2::WriteSymbolPng : tilvane2::WriteSymbolBmp;
    const std::int32_t written = tilvane2::WriteToFile(filename, [&](std::ostream& out) {
        return write(m.Source(), out, pixelsPerModule, pixelsPerModule, symbol.colours.foreRgb,
                     symbol.colours.backRgb);
    });
    // Any non-zero writer status becomes E_FAIL, so the caller cannot tell the causes apart.
    return written == 0 ? S_OK : E_FAIL;
}

STDMETHODIMP COrrinetObj::ExportImageVector(BSTR filename, LONG imageType) {
    if (UntrustedCaller()) {
        return E_ACCESSDENIED;
    }
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    // An unknown type fails with E_FAIL, not E_INVALIDARG as a bad raster size does.
    if (imageType != kImageSvg && imageType != kImageEmf && imageType != kImageEps) {
        return E_FAIL;
    }
    const SymbolOutputs symbol = TakeSymbolOutputs();
    // The extent is checked with the snapped step, the same size the SVG and EPS writers get.
    const std::int32_t step = tilvane2::SnapModuleSize(symbol.moduleSize, symbol.dpi);
    if (!tilvane2::VectorExtentFits(symbol.matrix.cols, symbol.matrix.rows, step, step)) {
        return E_FAIL;
    }
    const std::int32_t written = tilvane2::WriteToFile(
        filename, [&](std::ostream& out) { return WriteVector(symbol, imageType, out); });
    return written == 0 ? S_OK : E_FAIL;
}
