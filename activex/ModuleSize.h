// The module size the control draws with, from its ModuleWidth measurement string.
#pragma once

#include <optional>
#include <string>

namespace orrinet {

// The module width when no stored text gives one.
inline constexpr const char* kDefaultModuleWidth = "20 mils";

// The size in hundredths of a millimetre, or nothing when parseLength refuses the text or the
// size does not fit an int (the painters take it as one).
std::optional<float> ModuleSizeOf(const std::string& moduleWidth);

// ModuleSizeOf, or that of the default width where it gives nothing.
float ModuleSizeOrDefault(const std::string& moduleWidth);

// The size truncated toward zero, as drawing and the writers take it.
int TruncatedModuleSize(const std::string& moduleWidth);

} // namespace orrinet
