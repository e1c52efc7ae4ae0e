/*
 * Maps a file name to a writer and image type by its suffix. Turns the module-size text into
 * hundredths of a millimetre, falling back to 20 mils when the text does not parse or the result
 * cannot fit an int.
 */
#include "ExportChoices.h"

#include "units/Length.h"

#include <cmath>
#include <limits>

namespace {

struct Suffix {
    const char* letters;
    ExportType type;
};

const Suffix kSuffixes[] = {
    {"emf", {ExportWriter::Vector, 2}}, {"png", {ExportWriter::Raster, 0}},
    {"eps", {ExportWriter::Vector, 3}}, {"bmp", {ExportWriter::Raster, 4}},
    {"svg", {ExportWriter::Vector, 1}},
};

constexpr float kFallbackMils = 20.0f;

} // namespace

ExportType exportTypeFor(const QString& fileName) {
    for (const Suffix& suffix : kSuffixes) {
        if (fileName.endsWith(QLatin1String(suffix.letters), Qt::CaseInsensitive)) {
            return suffix.type;
        }
    }
    return {ExportWriter::Raster, 0};
}

int vectorModuleSize(const QString& text) {
    float value = 0;
    LengthUnit unit = LengthUnit::None;
    if (!parseLength(text.toLatin1().constData(), &value, &unit)) {
        value = kFallbackMils;
        unit = LengthUnit::Mils;
    } else if (unit == LengthUnit::None) {
        // A bare number such as "15" means 15 mils.
        unit = LengthUnit::Mils;
    }
    // 20 mils is 0.508 mm, which is 50.8 hundredths, cut to 50 by the cast below.
    const float size = convertLength(value, unit, LengthUnit::Himetric);
    // A size that does not fit an int would overflow on the way there.
    if (!std::isfinite(size) ||
        std::fabs(size) >= static_cast<float>(std::numeric_limits<int>::max())) {
        return static_cast<int>(
            convertLength(kFallbackMils, LengthUnit::Mils, LengthUnit::Himetric));
    }
    return static_cast<int>(size);
}
