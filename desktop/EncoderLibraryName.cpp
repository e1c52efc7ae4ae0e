/*
 * Tells whether a module path ends with the encoder library's file name.
 */
#include "EncoderLibraryName.h"

bool isEncoderLibrary(const QString& path) {
    return path.endsWith(QLatin1String("libBrackwell.so"), Qt::CaseInsensitive);
}
