// The message texts of the encoder's error numbers.
#pragma once

#include <cstdint>

namespace tilvane2 {

// The text of an error number (the low 16 bits of an encoder error code); "Unspecified
// error." for numbers without one. Callers test the facility themselves.
const char* LookupErrorMessage(std::int32_t errorNumber);

} // namespace tilvane2
