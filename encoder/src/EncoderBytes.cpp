#include "tilvane2/EncoderBytes.h"

#include <utf8cpp/utf8.h>

#include <cstdint>
#include <iterator>

namespace tilvane2 {

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool IsLeadSurrogate(WCHAR unit) {
    const auto u = static_cast<std::uint16_t>(unit);
    return u >= 0xD800 && u <= 0xDBFF;
}

std::size_t UnitCount(const WCHAR* text) {
    std::size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

bool IsLatin1(const WCHAR* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<std::uint16_t>(text[i] - 1) > 254) {
            return false;
        }
    }
    return true;
}

// The conversion pairs every lead surrogate with the unit after it, whatever that unit is.
// True when that pairing leaves the last unit as a lead without a partner.
bool EndsInUnpairedLead(const WCHAR* text, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        i += IsLeadSurrogate(text[i]) ? 2 : 1;
    }
    return i > n;
}

} // namespace

std::string Utf8WithMark(const WCHAR* text, std::size_t n) {
    std::string out(kByteOrderMark);
    const bool unpairedLead = EndsInUnpairedLead(text, n);
    const std::size_t paired = unpairedLead ? n - 1 : n;
    utf8::unchecked::utf16to8(text, text + paired, std::back_inserter(out));
    if (unpairedLead) {
        // Written as its own three-byte form, as an unpaired trail surrogate is.
        utf8::unchecked::append(static_cast<std::uint16_t>(text[n - 1]), std::back_inserter(out));
    }
    return out;
}

std::string toEncoderBytes(const WCHAR* text) {
    if (text == nullptr) {
        return {};
    }
    const std::size_t n = UnitCount(text);
    if (IsLatin1(text, n)) {
        std::string out(n, '\0');
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = static_cast<char>(text[i]);
        }
        return out;
    }
    return Utf8WithMark(text, n);
}

} // namespace tilvane2
