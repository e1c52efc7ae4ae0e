// A symbol as an enhanced metafile with physical module sizes: handed out, put on the
// clipboard, or written as the bytes of an EMF file.
#pragma once

#include "compat/metafile.h"
#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleSource.h"
#include "tilvane2/output/PaintOptions.h"

#include <cstdint>
#include <ostream>

namespace tilvane2 {

// One background rectangle and one rectangle per dark module, in MM_HIMETRIC, with the
// module size snapped to the options' dpi. Rewrites the options' colours into GDI order.
// Null when no metafile can be made. The caller owns the metafile.
HENHMETAFILE CreateSymbolMetafile(VectorPaintOptions& options, const ModuleSource& modules);

// Puts the symbol's metafile on the clipboard; leaves the clipboard alone while another
// holder has it open. Always 0.
std::int32_t CopySymbolToClipboard(VectorPaintOptions& options, const ModuleSource& modules);

// Writes the metafile's bytes; 0, or -1 when no metafile or no bytes could be had.
std::int32_t WriteSymbolEmf(const ModuleSource& modules, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::int32_t dpi,
                            std::uint32_t fore, std::uint32_t back);

} // namespace tilvane2
