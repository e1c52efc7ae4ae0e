/*
 * Parses a ModuleWidth text into hundredths of a millimetre and falls back to the default width.
 * For "20 mils", which is 0.508 mm, the size is 50.8 and the truncated size is 50.
 */
#include "ModuleSize.h"

#include "units/Length.h"

#include <cmath>

namespace orrinet {

namespace {

// Floats at or beyond these bounds cannot be truncated to an int.
constexpr float kIntLimit = 2147483648.0f;

} // namespace

std::optional<float> ModuleSizeOf(const std::string& moduleWidth) {
    float value = 0;
    LengthUnit unit = LengthUnit::None;
    if (!parseLength(moduleWidth.c_str(), &value, &unit)) {
        return std::nullopt;
    }
    const float size = convertLength(value, unit, LengthUnit::Himetric);
    // The negated comparison also rejects NaN, because every comparison with NaN is false.
    if (!(size > -kIntLimit && size < kIntLimit)) {
        return std::nullopt;
    }
    return size;
}

float ModuleSizeOrDefault(const std::string& moduleWidth) {
    const std::optional<float> size = ModuleSizeOf(moduleWidth);
    return size ? *size : *ModuleSizeOf(kDefaultModuleWidth);
}

int TruncatedModuleSize(const std::string& moduleWidth) {
    return static_cast<int>(std::trunc(ModuleSizeOrDefault(moduleWidth)));
}

} // namespace orrinet
