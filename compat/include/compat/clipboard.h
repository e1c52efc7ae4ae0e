// The clipboard: open, empty, set and get data, close; registered formats.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "compat/clipboard_posix.h"
#endif
