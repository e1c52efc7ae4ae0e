// Which loaded module is the encoder library.
#pragma once

#include <QString>

// True when the path's file is the encoder library's ("libBrackwell.so"), in any letter case.
bool isEncoderLibrary(const QString& path);
