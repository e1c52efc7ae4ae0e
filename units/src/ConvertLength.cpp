/*
 * Converts a length by finding the row for its ordered (from, to) pair in a table of 30 factors
 * and multiplying the value by that factor in single precision. A pair with no row returns the
 * value unchanged: a same-unit pair, a None target, or a value outside the enum.
 */
#include "units/Length.h"

namespace {

// factor multiplies a value in from to give it in to; 20 mils becomes 20 × 2.54 = 50.8 himetric.
struct ConversionFactor {
    LengthUnit from;
    LengthUnit to;
    float factor;
};

using U = LengthUnit;

// Every ordered pair of the six units, searched from the first row.
const ConversionFactor kFactors[] = {
    {U::Mils, U::Himetric, 2.54f},
    {U::Mils, U::Millimetre, 0.0254f},
    {U::Mils, U::Centimetre, 0.00254f},
    {U::Mils, U::Point, 0.072000004f},
    {U::Mils, U::Inch, 0.001f},
    {U::Himetric, U::Mils, 0.39370078f},
    {U::Himetric, U::Millimetre, 0.01f},
    {U::Himetric, U::Centimetre, 0.001f},
    {U::Himetric, U::Point, 0.028346458f},
    {U::Himetric, U::Inch, 0.00039370082f},
    {U::Millimetre, U::Mils, 39.37008f},
    {U::Millimetre, U::Himetric, 100.0f},
    {U::Millimetre, U::Centimetre, 0.1f},
    {U::Millimetre, U::Point, 2.8346457f},
    {U::Millimetre, U::Inch, 0.03937008f},
    {U::Centimetre, U::Mils, 393.7008f},
    {U::Centimetre, U::Himetric, 1000.0f},
    {U::Centimetre, U::Millimetre, 10.0f},
    {U::Centimetre, U::Point, 28.346457f},
    {U::Centimetre, U::Inch, 0.39370078f},
    {U::Point, U::Mils, 13.888889f},
    {U::Point, U::Himetric, 35.27778f},
    {U::Point, U::Millimetre, 0.35277778f},
    {U::Point, U::Centimetre, 0.035277776f},
    {U::Point, U::Inch, 0.013888889f},
    {U::Inch, U::Mils, 1000.0f},
    {U::Inch, U::Himetric, 2540.0f},
    {U::Inch, U::Millimetre, 25.4f},
    {U::Inch, U::Centimetre, 2.54f},
    {U::Inch, U::Point, 72.0f},
};

} // namespace

float convertLength(float value, LengthUnit from, LengthUnit to) {
    // None and same-unit pairs have no row in kFactors, so this early return gives what the scan
    // below would, only without scanning.
    if (from == LengthUnit::None || from == to) {
        return value;
    }
    for (const ConversionFactor& row : kFactors) {
        if (row.from == from && row.to == to) {
            return value * row.factor;
        }
    }
    return value;
}
