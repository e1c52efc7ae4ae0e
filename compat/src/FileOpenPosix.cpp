// Files named in UTF-16, opened by their UTF-8 form.
#include "compat/file_open.h"

#include "Utf8Path.h"

namespace compat {

std::FILE* OpenFileForWriting(const WCHAR* path) {
    const std::optional<std::string> utf8Path = Utf8PathOf(path);
    return utf8Path ? std::fopen(utf8Path->c_str(), "wb") : nullptr;
}

} // namespace compat
