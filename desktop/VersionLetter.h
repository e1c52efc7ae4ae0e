// The letter that follows a version number in the about box.
#pragma once

#include <QString>

// Empty for 0; otherwise the one character whose code is the low byte of n plus 96, modulo 256
// (1 is "a", 2 is "b", 26 is "z").
QString versionLetter(unsigned short n);
