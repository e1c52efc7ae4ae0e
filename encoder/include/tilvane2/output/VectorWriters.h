// A symbol as a vector image with physical module sizes: SVG, EPS, or EMF.
#pragma once

#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleSource.h"
#include "tilvane2/output/PaintOptions.h"

#include <cstdint>
#include <ostream>

namespace tilvane2 {

// Snaps the module size to the dpi, then 1 SVG (millimetres), 2 EMF, 3 EPS (hundredths of a
// millimetre). 0, or kPictureNotMade, writing nothing, for any other type, for a symbol whose
// coordinates would not fit 32 bits and when no metafile could be made.
std::int32_t WriteVectorImage(const VectorPaintOptions& options, const ModuleSource& modules,
                              std::int32_t imageType, std::ostream& out);

// Module sizes in unit (null counts as empty). Flushes after every line. Always 0.
std::int32_t WriteSymbolSvg(const ModuleSource& modules, std::ostream& out, float moduleWidth,
                            float moduleHeight, const char* unit, std::uint32_t fore,
                            std::uint32_t back);

// Module sizes in hundredths of a millimetre; a null creator or title leaves its line out.
// Always 0.
std::int32_t WriteSymbolEps(const ModuleSource& modules, std::ostream& out, float moduleWidth,
                            float moduleHeight, std::uint32_t fore, std::uint32_t back,
                            const char* creator, const char* title);

} // namespace tilvane2
