#include "tilvane2/output/ModuleSnapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tilvane2 {

namespace {

constexpr double kHundredthsPerInch = 2540.0;
constexpr std::int64_t kLargestCoordinate = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t SnapModuleSize(std::int32_t size, std::int32_t dpi) {
    if (dpi < 1) {
        return std::max<std::int32_t>(size, 1);
    }
    // The product is exact in 64 bits; the rest follows the double arithmetic of the rule, so
    // 51 at 600 dpi gives 12 pixels and a step of 50.
    const std::int64_t product = static_cast<std::int64_t>(size) * dpi;
    const double pixels =
        std::max(1.0, std::floor(static_cast<double>(product) / kHundredthsPerInch + 0.5));
    // Above 2540 dpi one pixel is less than a hundredth; the step never goes below one.
    const double step = std::max(1.0, std::trunc((pixels * 2.54) * 1000.0 / dpi));
    return static_cast<std::int32_t>(std::min(step, static_cast<double>(kLargestCoordinate)));
}

bool HasDeviceGrid(std::int32_t dpi) {
    return dpi >= 1;
}

bool VectorExtentFits(std::int32_t cols, std::int32_t rows, std::int32_t stepW,
                      std::int32_t stepH) {
    return static_cast<std::int64_t>(cols) * stepW <= kLargestCoordinate &&
           static_cast<std::int64_t>(rows) * stepH <= kLargestCoordinate;
}

} // namespace tilvane2
