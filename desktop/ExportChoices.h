// What an image export writes: the writer picked by the end of the file name, and the module
// size of vector files from the module-size setting.
#pragma once

#include <QString>

enum class ExportWriter { Raster, Vector };

struct ExportType {
    ExportWriter writer;
    int imageType; // 0 PNG, 1 SVG, 2 EMF, 3 EPS, 4 BMP
};

// By the name's last three letters, in any case, no dot needed: emf, png, eps, bmp, svg; any
// other name, a short one too, is written as PNG.
ExportType exportTypeFor(const QString& fileName);

// The module of vector files in hundredths of a millimetre from a measurement string: a bare
// number counts as mils, and a text that does not read, or a size beyond what the writers take,
// counts as 20 mils.
int vectorModuleSize(const QString& text);
