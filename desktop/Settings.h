// The program's settings keys and their readers. Every reader asks the store for one key at the
// moment of use and gives the key's default when it is absent; nothing is cached. The options
// dialog is the only writer.
#pragma once

#include <QColor>
#include <QSettings>
#include <QString>

#include <cstdint>

namespace settingskeys {

inline constexpr char kPixelsPerModule[] = "gui/PixelsPerModule";
inline constexpr char kForeColor[] = "gui/ForeColor";
inline constexpr char kBackColor[] = "gui/BackColor";
inline constexpr char kModuleSize[] = "gui/ModuelSize"; // spelled so in every store out there
inline constexpr char kTargetDpi[] = "gui/TargetDPI";
inline constexpr char kCheckUpdate[] = "checkupdate";
inline constexpr char kDefaultSizeId[] = "gui/DefaultSizeID";
inline constexpr char kDefaultFontSize[] = "gui/DefaultFontSize";

} // namespace settingskeys

// Pixels per module of raster exports, 2 when absent.
int readPixelsPerModule(const QSettings& settings);
// Module and background colours: black and white when absent, an invalid colour when the
// stored value is not a colour.
QColor readForeColor(const QSettings& settings);
QColor readBackColor(const QSettings& settings);
// The module size as a measurement string, "20 mils" when absent.
QString readModuleSizeText(const QSettings& settings);
// The target resolution as stored text ("600" when absent), and as dots per inch: a text that is
// not a number gives 0.
QString readTargetDpiText(const QSettings& settings);
int readTargetDpi(const QSettings& settings);
bool readCheckUpdate(const QSettings& settings);
// The start-up choices, as item data of the size and font-size lists: 30 and 800 when absent.
int readDefaultSizeId(const QSettings& settings);
int readDefaultFontSize(const QSettings& settings);

// A colour as the encoder library takes it: 0x00RRGGBB.
std::uint32_t toEncoderColour(QColor colour);
