// Whether a handle names a live object of the platform layer, for code that takes ownership of
// handles made elsewhere in it.
#pragma once

#include "compat/memory_stream_posix.h"
#include "compat/metafile_posix.h"

namespace compat::detail {

bool IsLiveGlobalBlock(HGLOBAL block);
bool IsLiveEnhMetaFile(HENHMETAFILE metafile);

} // namespace compat::detail
