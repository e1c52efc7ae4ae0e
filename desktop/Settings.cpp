/*
 * Reads each setting straight from the store with its default, and converts a colour to the
 * encoder's form.
 */
#include "Settings.h"

using namespace settingskeys;

int readPixelsPerModule(const QSettings& settings) {
    // A stored value that is not a number gives 0.
    return settings.value(kPixelsPerModule, 2).toInt();
}

QColor readForeColor(const QSettings& settings) {
    return settings.value(kForeColor, QColor(0, 0, 0)).value<QColor>();
}

QColor readBackColor(const QSettings& settings) {
    return settings.value(kBackColor, QColor(255, 255, 255)).value<QColor>();
}

QString readModuleSizeText(const QSettings& settings) {
    return settings.value(kModuleSize, QStringLiteral("20 mils")).toString();
}

QString readTargetDpiText(const QSettings& settings) {
    return settings.value(kTargetDpi, QStringLiteral("600")).toString();
}

int readTargetDpi(const QSettings& settings) {
    return settings.value(kTargetDpi, 600).toInt();
}

bool readCheckUpdate(const QSettings& settings) {
    return settings.value(kCheckUpdate, true).toBool();
}

int readDefaultSizeId(const QSettings& settings) {
    return settings.value(kDefaultSizeId, 30).toInt();
}

int readDefaultFontSize(const QSettings& settings) {
    return settings.value(kDefaultFontSize, 800).toInt();
}

std::uint32_t toEncoderColour(QColor colour) {
    // Alpha is cleared so rgba() carries only the colour; orange (255, 128, 0) becomes 0x00FF8000.
    colour.setAlpha(0);
    return colour.rgba();
}
