// The screen that metafiles are recorded against, and the mapping from logical units to its
// pixels. A 1024 x 768 screen at 96 pixels per inch measures 270.9 x 203.2 mm, which GDI
// reports as 271 x 203 mm; the recorder uses exactly these values in its headers and its
// bounds.
#pragma once

#include "compat/win32_types_posix.h"

#include <cstdint>

namespace compat::detail {

struct ReferenceDevice {
    static constexpr LONG kPixelsWide = 1024;
    static constexpr LONG kPixelsHigh = 768;
    static constexpr LONG kMillimetresWide = 271;
    static constexpr LONG kMillimetresHigh = 203;
    static constexpr LONG kMicrometresWide = kMillimetresWide * 1000;
    static constexpr LONG kMicrometresHigh = kMillimetresHigh * 1000;
};

struct DevicePoint {
    LONG x;
    LONG y;
};

// Whether the recorder knows how to map this mapping mode's units to pixels.
bool IsSupportedMapMode(int mode);

// The device pixel nearest to a logical point. Under MM_HIMETRIC a logical unit is 0.01 mm
// and y runs upward.
DevicePoint ToDevice(int mapMode, LONG x, LONG y);

// The picture frame, in 0.01 mm, that covers inclusive device-pixel bounds; GDI computes it
// this way when a metafile is made without a frame.
RECT FrameOfBounds(const RECT& bounds);

} // namespace compat::detail
