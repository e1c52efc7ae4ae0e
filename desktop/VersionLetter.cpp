/*
 * Turns a version number into one trailing letter: 3 gives 'c'.
 */
#include "VersionLetter.h"

QString versionLetter(unsigned short n) {
    if (n == 0) {
        return QString();
    }
    const auto code = static_cast<unsigned char>((n & 0xFF) + 96);
    return QString(QChar(code));
}
