// Takes the version resource out of a compiled resource file (.res, as windres -O res writes it),
// so that a Linux file can carry it in an ELF section.
// Usage: extract_version_resource <input.res> <output>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint16_t kVersionType = 16; // RT_VERSION

std::uint32_t Uint32At(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Uint16At(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Each entry: data size, header size, type (0xFFFF and a number, or a name), name, ..., data.
bool FindVersion(const std::vector<unsigned char>& bytes, std::size_t& start, std::size_t& size) {
    std::size_t entry = 0;
    while (entry + 12 <= bytes.size()) {
        const std::uint32_t dataSize = Uint32At(bytes, entry);
        const std::uint32_t headerSize = Uint32At(bytes, entry + 4);
        if (headerSize < 12 || entry + headerSize + dataSize > bytes.size()) {
            return false;
        }
        if (Uint16At(bytes, entry + 8) == 0xFFFF && Uint16At(bytes, entry + 10) == kVersionType) {
            start = entry + headerSize;
            size = dataSize;
            return true;
        }
        entry = (entry + headerSize + dataSize + 3) & ~std::size_t{3};
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: extract_version_resource <input.res> <output>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    std::size_t start = 0, size = 0;
    if (!FindVersion(bytes, start, size)) {
        std::fprintf(stderr, "extract_version_resource: no version resource in %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data() + start),
              static_cast<std::streamsize>(size));
    return out.flush() ? 0 : 1;
}
