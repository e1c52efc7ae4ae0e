// Opening files named in UTF-16 for byte-exact writing.
#pragma once

#include "compat/win32_types.h"

#include <cstdio>

namespace compat {

// Creates or truncates the file at path for binary writing, with sharing that denies other
// openers nothing. Null when it cannot be opened. Off Windows the path is opened by its UTF-8
// form.
std::FILE* OpenFileForWriting(const WCHAR* path);

} // namespace compat
