/*
 * Checks the vector image type, snaps both module sides to the device grid, and rejects a missing
 * dpi or an oversized extent before any writer runs. Each writer therefore gets module sizes whose
 * full extent fits 32 bits.
 */
#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/SymbolMetafile.h"
#include "tilvane2/output/VectorWriters.h"

namespace tilvane2 {

namespace {

constexpr char kEpsCreator[] = "Veltrin-tilvane";
constexpr float kMillimetresPerHundredth = 0.01f;

} // namespace

std::int32_t WriteVectorImage(const VectorPaintOptions& options, const ModuleSource& modules,
                              std::int32_t imageType, std::ostream& out) {
    if (imageType != kImageSvg && imageType != kImageEmf && imageType != kImageEps) {
        return kPictureNotMade;
    }
    const std::int32_t stepW = SnapModuleSize(options.moduleWidth, options.dpi);
    const std::int32_t stepH = SnapModuleSize(options.moduleHeight, options.dpi);
    if (!HasDeviceGrid(options.dpi) ||
        !VectorExtentFits(modules.GetCols(), modules.GetRows(), stepW, stepH)) {
        return kPictureNotMade;
    }
    switch (imageType) {
    case kImageSvg:
        // SVG takes millimetres: a 51-hundredths module at 600 dpi snaps to 50 and is written as
        // 0.5 mm.
        return WriteSymbolSvg(modules, out, static_cast<float>(stepW) * kMillimetresPerHundredth,
                              static_cast<float>(stepH) * kMillimetresPerHundredth, "mm",
                              options.fore, options.back);
    // Snapping 50 at 600 dpi gives 12 pixels and 50 again. Any non-zero result becomes
    // kPictureNotMade.
    case kImageEmf:
        // The metafile maker snaps the already snapped size once more.
        return WriteSymbolEmf(modules, out, stepW, stepH, options.dpi, options.fore,
                              options.back) == 0
                   ? 0
                   : kPictureNotMade;
    case kImageEps:
        // EPS gets the snapped steps in hundredths, unchanged.
        return WriteSymbolEps(modules, out, static_cast<float>(stepW), static_cast<float>(stepH),
                              options.fore, options.back, kEpsCreator, nullptr);
    default:
        return kPictureNotMade;
    }
}

} // namespace tilvane2
