// Closed metafiles: their bytes, and their deletion.
#include "compat/metafile_posix.h"

#include "GdiObjects.h"
#include "HandleChecks.h"

#include <algorithm>
#include <cstring>

using compat::detail::EnhancedMetafile;
using compat::detail::GdiObjectTable;

// Unknown handles, and handles of other object kinds, give 0. A null buffer asks for the total
// size; otherwise min(size, total) bytes are copied, so a 300-byte metafile read into 100 bytes
// returns 100.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    const auto* found = table.Find<EnhancedMetafile>(metafile);
    if (!found) {
        return 0;
    }
    const UINT total = static_cast<UINT>(found->bytes.size());
    if (!buffer) {
        return total;
    }
    const UINT copied = std::min(size, total);
    std::memcpy(buffer, found->bytes.data(), copied);
    return copied;
}

// Take unlinks the metafile, and its returned owner destroys it; repeating the call finds nothing
// and gives FALSE.
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    return table.Take<EnhancedMetafile>(metafile) ? TRUE : FALSE;
}

namespace compat::detail {

bool IsLiveEnhMetaFile(HENHMETAFILE metafile) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    return table.Find<EnhancedMetafile>(metafile) != nullptr;
}

} // namespace compat::detail
