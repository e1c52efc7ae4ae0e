// The version calls over the ELF section that carries a file's version resource.
#include "compat/version_info.h"

#include "Utf8Path.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The array's size counts the terminator, so the compare at 218 also matches the null, and a
// longer name that only begins with this text does not match.
const char kSectionName[] = ".version_resource";

// Fails when the stream cannot supply all sizeof out bytes at offset; the bytes are copied raw, in
// host order.
template <class T> bool ReadAt(std::ifstream& file, std::uint64_t offset, T& out) {
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file.read(reinterpret_cast<char*>(&out), sizeof out));
}

// The section's bytes from a 64-bit little-endian ELF file; nothing for any other file.
std::optional<std::vector<char>> ReadVersionSection(LPCWSTR path) {
    const std::optional<std::string> utf8 = compat::Utf8PathOf(path);
    if (!utf8) {
        return std::nullopt;
    }
    std::ifstream file(*utf8, std::ios::binary);
    Elf64_Ehdr header{};
    // The header must carry the ELF magic, be 64-bit and little-endian, have section headers
    // exactly sizeof(Elf64_Shdr) apart (the indexing below relies on that), and name a
    // string-table index below the section count.
    if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    Elf64_Shdr names{};
    // This is the header of the section-name string table; each section's sh_name is an offset
    // into it.
    if (!ReadAt(file, header.e_shoff + header.e_shstrndx * sizeof(Elf64_Shdr), names)) {
        return std::nullopt;
    }
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        char name[sizeof kSectionName] = {};
        // A section that cannot be read, or whose name offset lies outside the string table, is
        // skipped rather than ending the search.
        if (!ReadAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), section) ||
            section.sh_name >= names.sh_size ||
            !ReadAt(file, names.sh_offset + section.sh_name, name)) {
            continue;
        }
        // The match is accepted only for sizes from 1 byte up to just under 1 MiB; on a failed
        // read the loop goes on to the following sections.
        if (std::memcmp(name, kSectionName, sizeof kSectionName) == 0 && section.sh_size > 0 &&
            section.sh_size < (1u << 20)) {
            std::vector<char> bytes(section.sh_size);
            file.seekg(static_cast<std::streamoff>(section.sh_offset));
            if (file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
                return bytes;
            }
        }
    }
    return std::nullopt;
}

// One node of the resource tree: length, value length, type (1 text), key, value, children.
struct Node {
    // The node's first byte; key, value and children all point inside [start, start + length).
    const unsigned char* start = nullptr;
    std::size_t length = 0;
    std::size_t valueLength = 0; // in bytes
    // A text value of 5 characters has valueUnits 5 and valueLength 10.
    std::size_t valueUnits = 0;  // as the node says: characters for text, else bytes
    const unsigned char* key = nullptr;
    const unsigned char* value = nullptr;
    // May equal or pass start + length when the node has no children; Child's loop then does
    // nothing.
    const unsigned char* children = nullptr;
};

std::uint16_t Uint16At(const unsigned char* at) {
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::size_t Align4(std::size_t n) {
    // Rounds up to a multiple of 4: 7 gives 8, 8 stays 8.
    return (n + 3) & ~std::size_t{3};
}

// The node at offset within [start, start + limit); nothing when it does not fit.
std::optional<Node> NodeAt(const unsigned char* start, std::size_t limit) {
    // The three 16-bit header fields need 6 bytes before anything can be read.
    if (limit < 6) {
        return std::nullopt;
    }
    Node node;
    node.start = start;
    node.length = Uint16At(start);
    node.valueUnits = Uint16At(start + 2);
    const bool text = Uint16At(start + 4) == 1;
    node.valueLength = text ? node.valueUnits * 2 : node.valueUnits;
    if (node.length < 6 || node.length > limit) {
        return std::nullopt;
    }
    node.key = start + 6;
    std::size_t at = 6;
    // Scans the key's 16-bit units up to its terminator or the node's end. For the key "A" the
    // null sits at 8, so at + 2 = 10 aligns to 12, where the value starts.
    while (at + 1 < node.length && Uint16At(start + at) != 0) {
        at += 2;
    }
    at = Align4(at + 2);
    // The value must lie wholly inside the node.
    if (at + node.valueLength > node.length) {
        return std::nullopt;
    }
    node.value = start + at;
    node.children = start + Align4(at + node.valueLength);
    return node;
}

char16_t Lower(char16_t c) {
    // Folds ASCII letters only; other characters must match exactly.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool KeyIs(const Node& node, const std::u16string& key) {
    std::size_t i = 0;
    // Bounded by the node's end, so a key with no terminator inside the node never matches.
    for (; node.key + 2 * i + 1 < node.start + node.length; ++i) {
        const char16_t c = Uint16At(node.key + 2 * i);
        if (c == 0) {
            return i == key.size();
        }
        if (i >= key.size() || Lower(c) != Lower(key[i])) {
            return false;
        }
    }
    return false;
}

std::optional<Node> Child(const Node& parent, const std::u16string& key) {
    const unsigned char* end = parent.start + parent.length;
    const unsigned char* at = parent.children;
    while (at < end) {
        // Children are parsed one after another; a child that does not fit stops the search
        // instead of being skipped.
        const std::optional<Node> child = NodeAt(at, static_cast<std::size_t>(end - at));
        if (!child) {
            return std::nullopt;
        }
        if (KeyIs(*child, key)) {
            return child;
        }
        // NodeAt guarantees length is at least 6, so each step moves forward.
        at += Align4(child->length);
    }
    return std::nullopt;
}

// Splits on backslashes and drops empty parts: "\StringFileInfo\\x" gives two parts, and "\" gives
// none, which makes the query return the root.
std::vector<std::u16string> PartsOf(LPCWSTR subBlock) {
    std::vector<std::u16string> parts(1);
    for (; *subBlock != 0; ++subBlock) {
        if (*subBlock == u'\\') {
            parts.emplace_back();
        } else {
            parts.back() += *subBlock;
        }
    }
    std::vector<std::u16string> named;
    for (std::u16string& part : parts) {
        if (!part.empty()) {
            named.push_back(std::move(part));
        }
    }
    return named;
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR path, DWORD* handle) {
    // The handle is always reported as 0.
    if (handle != nullptr) {
        *handle = 0;
    }
    const std::optional<std::vector<char>> bytes = ReadVersionSection(path);
    return bytes ? static_cast<DWORD>(bytes->size()) : 0;
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD, DWORD size, void* data) {
    const std::optional<std::vector<char>> bytes = ReadVersionSection(path);
    if (!bytes || data == nullptr) {
        return FALSE;
    }
    // The section is read again here; a buffer smaller than the section gets a truncated copy and
    // the call still succeeds.
    std::memcpy(data, bytes->data(), std::min<std::size_t>(size, bytes->size()));
    return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** value, UINT* length) {
    if (block == nullptr || subBlock == nullptr || value == nullptr || length == nullptr) {
        return FALSE;
    }
    const auto* start = static_cast<const unsigned char*>(block);
    // The root's own length field sets the limit, so block must hold at least that many bytes.
    std::optional<Node> node = NodeAt(start, Uint16At(start));
    // Each part descends one level; a missing child at any level ends with FALSE.
    for (const std::u16string& part : PartsOf(subBlock)) {
        if (!node) {
            return FALSE;
        }
        node = Child(*node, part);
    }
    // A node that has no value fails even when it exists.
    if (!node || node->valueLength == 0) {
        return FALSE;
    }
    *value = const_cast<unsigned char*>(node->value);
    *length = static_cast<UINT>(node->valueUnits);
    // length is reported in the node's own units, so characters for text, bytes otherwise.
    return TRUE;
}
