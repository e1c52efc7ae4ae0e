/*
 * Maps between logical coordinates and pixels of the fixed reference screen whose sizes
 * ReferenceDevice holds. ToDevice turns MM_HIMETRIC points into pixels by floating-point scaling
 * with rounding, and passes every other mode through unchanged. FrameOfBounds goes the other way,
 * from pixel bounds to hundredths of a millimetre, using 64-bit integer arithmetic.
 */
#include "ReferenceDevice.h"

#include "compat/metafile_posix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compat::detail {

namespace {

constexpr double kHundredthsOfMillimetre = 100.0;

LONG Rounded(double value) {
    // Rounds halves upward, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<LONG>(std::floor(value + 0.5));
}

// Clamped to LONG: a frame computed for pixels far out in MM_TEXT would not fit.
LONG ScaleTowardZero(LONG value, std::int64_t numerator, std::int64_t denominator) {
    // The 64-bit product cannot overflow for LONG inputs. The division truncates toward zero: 100
    // px wide gives 100 * 27100 / 1024 = 2646.48, which becomes 2646.
    const std::int64_t scaled = static_cast<std::int64_t>(value) * numerator / denominator;
    return static_cast<LONG>(std::clamp<std::int64_t>(scaled, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

} // namespace

bool IsSupportedMapMode(int mode) {
    return mode == MM_TEXT || mode == MM_HIMETRIC;
}

DevicePoint ToDevice(int mapMode, LONG x, LONG y) {
    if (mapMode != MM_HIMETRIC) {
        return {x, y};
    }
    const double pixelsPerUnitX = ReferenceDevice::kPixelsWide /
                                  (ReferenceDevice::kMillimetresWide * kHundredthsOfMillimetre);
    const double pixelsPerUnitY = ReferenceDevice::kPixelsHigh /
                                  (ReferenceDevice::kMillimetresHigh * kHundredthsOfMillimetre);
    // The y term is negated because y runs upward in MM_HIMETRIC. Example: x = 2710 gives 2710 *
    // 1024 / 27100 = 102.4, which rounds to 102; y = 100 gives -100 * 768 / 20300 = -3.78, which
    // rounds to -4.
    return {Rounded(x * pixelsPerUnitX), Rounded(-static_cast<double>(y) * pixelsPerUnitY)};
}

RECT FrameOfBounds(const RECT& bounds) {
    constexpr std::int64_t unitsWide = ReferenceDevice::kMillimetresWide * 100;
    constexpr std::int64_t unitsHigh = ReferenceDevice::kMillimetresHigh * 100;
    constexpr std::int64_t pixelsWide = ReferenceDevice::kPixelsWide;
    constexpr std::int64_t pixelsHigh = ReferenceDevice::kPixelsHigh;
    // The top and bottom edges use the height ratio, with no sign flip, because the bounds are
    // already in device pixels.
    return RECT{ScaleTowardZero(bounds.left, unitsWide, pixelsWide),
                ScaleTowardZero(bounds.top, unitsHigh, pixelsHigh),
                ScaleTowardZero(bounds.right, unitsWide, pixelsWide),
                ScaleTowardZero(bounds.bottom, unitsHigh, pixelsHigh)};
}

} // namespace compat::detail
