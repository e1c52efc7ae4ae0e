// Measurement strings such as "20 mils": reading them and converting between units.
#pragma once

#include <cstdint>

// The unit of a length; None marks a text that could not be read.
enum class LengthUnit : std::int32_t {
    Mils = 0,     // 0.001 inch
    Himetric = 1, // 0.01 millimetre
    Millimetre = 2,
    Centimetre = 3,
    Point = 4, // 1/72 inch
    Inch = 5,
    None = 6,
};

// Reads a number with an optional unit word ("20 mils", "0.5in", "12 points", "1.5 HiMetric").
// A bare number counts as mils. Always writes both outputs: on failure the unit is None and the
// value is the text's leading number (0 when there is none).
bool parseLength(const char* text, float* value, LengthUnit* unit);

// Converts value between two units in single precision. A pair without a factor (from None, to
// None, an unknown unit, or the same unit twice) returns the value unchanged.
float convertLength(float value, LengthUnit from, LengthUnit to);
