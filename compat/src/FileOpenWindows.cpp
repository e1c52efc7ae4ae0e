// Files named in UTF-16, opened by the C runtime's wide-character call with no sharing denied.
#include "compat/file_open.h"

#include <share.h>
#include <stdio.h>

namespace compat {

std::FILE* OpenFileForWriting(const WCHAR* path) {
    if (!path) {
        return nullptr;
    }
    return _wfsopen(path, L"wb", _SH_DENYNO);
}

} // namespace compat
