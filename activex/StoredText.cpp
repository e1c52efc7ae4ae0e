#include "StoredText.h"

#include <utf8cpp/utf8/unchecked.h>

#include <iterator>

namespace orrinet {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kMarkLength = 3;
// The longest UTF-8 sequence reads at most this many bytes after its lead byte.
constexpr std::size_t kLongestTail = 3;

} // namespace

std::wstring NarrowToWide(const std::string& bytes) {
    std::wstring wide;
    if (bytes.compare(0, kMarkLength, kByteOrderMark) != 0) {
        for (unsigned char byte : bytes) {
            wide.push_back(static_cast<wchar_t>(byte));
        }
        return wide;
    }
    // The non-validating decoder trusts each lead byte's length, so a sequence cut short at
    // the end reads into zero padding of our own instead of past the data.
    std::string padded = bytes.substr(kMarkLength);
    const std::size_t length = padded.size();
    padded.append(kLongestTail, '\0');
    utf8::unchecked::utf8to16(padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(length),
                              std::back_inserter(wide));
    return wide;
}

} // namespace orrinet
