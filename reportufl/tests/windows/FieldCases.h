// The report fields the script tests encode through the user functions, with the bytes each
// must be encoded as: the low byte of every unit while all units lie in 0..255 (zero units
// included), else the UTF-8 byte-order mark and the UTF-8 of the whole text.
#pragma once

#include <string>
#include <vector>

namespace hesperline_test {

struct FieldCase {
    const char* name;
    std::u16string text;
    long sizeID;
    std::string bytes;
};

inline constexpr long kAutoSquare = 30;

inline std::vector<FieldCase> FieldCases() {
    std::u16string digits;
    for (int i = 0; i < 100; ++i) {
        digits += u"0123456789";
    }
    return {
        {"six digits in a 10x10 symbol", u"123456", 0, "123456"},
        {"Latin-1 letters", u"Gr\u00FC\u00DFe aus K\u00F6ln", kAutoSquare,
         "Gr\xFC\xDF"
         "e aus K\xF6ln"},
        {"euro sign", u"\u20AC 12,50", kAutoSquare, "\xEF\xBB\xBF\xE2\x82\xAC 12,50"},
        {"euro sign beside Latin-1", u"Gr\u00F6\u00DFe M, 9 \u20AC", kAutoSquare,
         "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
         "e M, 9 \xE2\x82\xAC"},
        {"two chunks from 32x32", u"HESPERLINE", 9, "HESPERLINE"},
        {"rectangle 8x32", u"RECT 8x32", 25, "RECT 8x32"},
        {"144x144 in 22 chunks", digits, 23, std::string(digits.begin(), digits.end())},
        {"zero unit kept", std::u16string(u"A\0B", 3), kAutoSquare, std::string("A\0B", 3)},
        {"zero unit beside the euro sign", std::u16string(u"\u20AC\0X", 3), kAutoSquare,
         std::string("\xEF\xBB\xBF\xE2\x82\xAC\0X", 8)},
    };
}

} // namespace hesperline_test
