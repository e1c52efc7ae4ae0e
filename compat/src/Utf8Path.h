// A file name in UTF-16 as the UTF-8 path the POSIX calls take.
#pragma once

#include "compat/win32_types.h"

#include <utf8cpp/utf8.h>

#include <iterator>
#include <new>
#include <optional>
#include <string>

namespace compat {

// Nothing for a null name, or one with an unpaired surrogate, which names no file.
inline std::optional<std::string> Utf8PathOf(const WCHAR* path) {
    if (!path) {
        return std::nullopt;
    }
    const std::size_t length = std::char_traits<WCHAR>::length(path);
    std::string utf8Path;
    try {
        utf8::utf16to8(path, path + length, std::back_inserter(utf8Path));
    } catch (const utf8::exception&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return utf8Path;
}

} // namespace compat
