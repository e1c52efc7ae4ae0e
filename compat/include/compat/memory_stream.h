// Global memory blocks and the COM stream over them: GlobalAlloc and friends, IStream,
// CreateStreamOnHGlobal and GetHGlobalFromStream.
#pragma once

#if defined(_WIN32)
#include <objbase.h>
#include <windows.h>
#else
#include "compat/memory_stream_posix.h"
#endif
