// Files named in UTF-16, opened by their UTF-8 form.
#include "compat/file_open.h"

#include <utf8cpp/utf8.h>

#include <iterator>
#include <string>

namespace compat {

std::FILE* OpenFileForWriting(const WCHAR* path) {
    if (!path) {
        return nullptr;
    }
    const std::size_t length = std::char_traits<WCHAR>::length(path);
    std::string utf8Path;
    try {
        utf8::utf16to8(path, path + length, std::back_inserter(utf8Path));
    } catch (const utf8::exception&) {
        return nullptr; // an unpaired surrogate names no file
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return std::fopen(utf8Path.c_str(), "wb");
}

} // namespace compat
