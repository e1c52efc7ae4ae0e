// Writes the field cases for the script tests as UTF-16 text with a byte-order mark (the
// script engine here has no ChrW, so the texts reach it through a Unicode file), one case a
// line, fields between TABs: the sizeID, the text, the expected bytes in hexadecimal, the
// barcode string that Brackwell.dll's C interface makes of those bytes with "|" for each CR LF
// ("-" when the bytes hold a zero, which the C interface cannot take), and the case's name.
// Where the C interface can take the text itself, its wide entry must give the same string, or
// the case is wrong and nothing is written.
//
//   field_case_writer OUTPUT-FILE
#include "Brackwell.h"
#include "FieldCases.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        out += digits;
    }
    return out;
}

std::u16string Widened(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// UTF-16 little-endian behind its byte-order mark.
bool WriteUtf16(const char* path, const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

std::string BarcodeString(DataMatrixResult result) {
    std::string text = result ? DataMatrixResultGetBarcodeString2(result, "|") : "";
    if (result) {
        DestroyDataMatrixEncodeResult(result);
    }
    return text;
}

// Empty when the C interface fails; the script test then fails on the comparison.
std::string FromBytes(const std::string& bytes, long sizeID) {
    return BarcodeString(DataMatrixEncode2(bytes.c_str(), static_cast<uint32_t>(sizeID)));
}

std::string FromText(const std::u16string& text, long sizeID) {
    const std::wstring wide(text.begin(), text.end());
    return BarcodeString(DataMatrixEncode2W(wide.c_str(), static_cast<uint32_t>(sizeID)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: field_case_writer OUTPUT-FILE\n");
        return 2;
    }
    std::u16string lines;
    for (const auto& c : hesperline_test::FieldCases()) {
        std::string expected = "-";
        if (c.bytes.find('\0') == std::string::npos) {
            expected = FromBytes(c.bytes, c.sizeID);
            if (expected.empty() || expected != FromText(c.text, c.sizeID)) {
                std::fprintf(stderr, "case \"%s\": its bytes and its text give different symbols\n",
                             c.name);
                return 1;
            }
        }
        lines += Widened(std::to_string(c.sizeID)) + u'\t' + c.text + u'\t' +
                 Widened(Hex(c.bytes)) + u'\t' + Widened(expected) + u'\t' + Widened(c.name) +
                 u'\n';
    }
    return WriteUtf16(argv[1], lines) ? 0 : 1;
}
