// Snapping a physical module size to whole pixels of the printing device.
#pragma once

#include <cstdint>

namespace tilvane2 {

// The module size in hundredths of a millimetre after snapping size (also in hundredths) to
// whole pixels at dpi: at least one pixel; truncated toward zero, but never below 1. A dpi
// below 1 names no device grid, so the size is kept as given (at least 1).
std::int32_t SnapModuleSize(std::int32_t size, std::int32_t dpi);

// Whether dpi names a device whose pixels modules can be snapped to; vector pictures and
// metafiles are made only for such a device.
bool HasDeviceGrid(std::int32_t dpi);

// Whether a symbol of cols x rows modules of these snapped sizes has coordinates that fit the
// 32-bit fields of every vector format.
bool VectorExtentFits(std::int32_t cols, std::int32_t rows, std::int32_t stepW, std::int32_t stepH);

} // namespace tilvane2
