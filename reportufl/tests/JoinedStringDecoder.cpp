// Reads the barcode strings that the script test joined from the user functions' chunks,
// rebuilds each symbol's modules from its string and decodes them with zxing-cpp and libdmtx:
// the decoded bytes must be the bytes the field was to be encoded as. zxing-cpp cannot read a
// 144x144 symbol (see the oracle's self-test), so that one has libdmtx alone as its witness.
//
//   joined_string_decoder FILE
// Each line of FILE: expected bytes in hexadecimal, TAB, the string with "|" between its
// lines, TAB, the case's name. Exit code 0 when every line decodes to its bytes.
#include "oracle/DecoderOracle.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kZxingUnreadableSide = 144;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// One line of the string covers four module rows, one hexadecimal digit a column with the top
// module in its highest bit. A square symbol whose side is not a multiple of four has only two
// rows in its last line; rectangles have 8, 12 or 16 rows.
oracle::ModuleMatrix Modules(const std::string& barcode) {
    const std::vector<std::string> lines = Split(barcode, '|');
    oracle::ModuleMatrix matrix;
    matrix.cols = lines.empty() ? 0 : static_cast<int>(lines[0].size());
    const int fullRows = 4 * static_cast<int>(lines.size());
    matrix.rows = matrix.cols == fullRows - 2 ? fullRows - 2 : fullRows;
    matrix.modules.assign(static_cast<std::size_t>(matrix.rows) * matrix.cols, 0);
    for (int row = 0; row < matrix.rows; ++row) {
        const std::string& line = lines[row / 4];
        for (int col = 0; col < matrix.cols && col < static_cast<int>(line.size()); ++col) {
            const int value = std::stoi(line.substr(col, 1), nullptr, 16);
            matrix.modules[static_cast<std::size_t>(row) * matrix.cols + col] =
                (value >> (3 - row % 4)) & 1;
        }
    }
    return matrix;
}

// 1 and a message when the decoder failed or read other bytes, else 0.
int Misreads(const char* decoder, const oracle::Decoded& decoded,
             const std::vector<std::uint8_t>& expected, const std::string& name) {
    if (decoded.ok && decoded.bytes == expected) {
        return 0;
    }
    std::printf("FAIL: %s: %s %s\n", name.c_str(), decoder,
                decoded.ok ? "decodes to other bytes" : decoded.error.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: joined_string_decoder FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string line;
    int cases = 0;
    int failures = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 3) {
            continue;
        }
        ++cases;
        const oracle::ModuleMatrix modules = Modules(fields[1]);
        const std::vector<std::uint8_t> expected = FromHex(fields[0]);
        failures += Misreads("libdmtx", oracle::decodeWithDmtx(modules), expected, fields[2]);
        if (modules.rows != kZxingUnreadableSide) {
            failures += Misreads("zxing", oracle::decodeWithZxing(modules), expected, fields[2]);
        }
    }
    std::printf("%d cases, %d failures\n", cases, failures);
    return cases > 0 && failures == 0 ? 0 : 1;
}
