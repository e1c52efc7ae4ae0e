/*
 * Converts between UTF-16 and the calling thread's ANSI code page in two calls each: one measures
 * the output, a second fills a buffer of that size.
 */
#include "AnsiText.h"

#include <windows.h>

namespace orrinet {

std::string ToThreadAnsi(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') {
        return {};
    }
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the size counts the terminating NUL. "ab" gives 3 and the resize keeps 2; 0
    // (failure) and 1 (empty text) both return empty.
    if (size <= 1) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size) - 1);
    return narrow;
}

std::wstring FromThreadAnsi(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // An explicit length counts no NUL, so the wide string is exactly as long as the converted
    // text.
    const int size = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, wide.data(), size);
    return wide;
}

} // namespace orrinet
