// Enhanced metafiles and the GDI calls that record into them.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "compat/metafile_posix.h"
#endif
