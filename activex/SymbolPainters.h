// Painting the symbol on a device context at its physical size: the module size in hundredths
// of a millimetre, snapped to whole dots of dpi, drawn in MM_HIMETRIC-like units in which y
// grows upward. No quiet zone, no scaling to the bounds.
//
// A symbol whose rectangle, its corners or its width and height, does not fit the context's
// logical coordinates (16 bits in a Windows metafile, whose records hold no more, 32 bits
// elsewhere) cannot be drawn right: the painters then paint nothing, leave the context as it
// was and return false.
#pragma once

#include "tilvane2/output/ModuleSource.h"

#include <windows.h>

namespace orrinet {

// Sets MM_HIMETRIC with the centre of the bounds (device units) as the origin and leaves both
// so; the caller restores the context.
bool PaintSymbolPattern(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                        int dpi, COLORREF fore, COLORREF back, HDC dc, const RECT* bounds);

// Centred in the bounds, which are in the caller's logical units, y growing upward.
bool PaintSymbolMatrix(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                       int dpi, COLORREF fore, COLORREF back, HDC dc, const RECT* bounds);

} // namespace orrinet
