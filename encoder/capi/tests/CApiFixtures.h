// Results, paths, memory streams and folders for the C interface's tests.
#pragma once

#include "Brackwell.h"

#include "compat/clipboard.h"
#include "compat/memory_stream.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace capitest {

using WideString = std::basic_string<BrackwellWideChar>;

inline constexpr uint32_t kAutoSquareAscii = 30 | 5 << 8;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;

inline WideString Widen(const std::string& ascii) {
    return WideString(ascii.begin(), ascii.end());
}

inline std::vector<std::uint8_t> BytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A path as the library's calls take it: UTF-16 units on both platforms.
inline WideString WidePathOf(const std::filesystem::path& path) {
    const std::u16string units = path.u16string();
    return WideString(units.begin(), units.end());
}

// The window through which another holder keeps the clipboard open. Windows ties an open
// clipboard to its window: two opens without one, from two threads, both succeed under Wine.
// The platform layer elsewhere ties it to the thread and needs none.
struct HolderWindow {
#if defined(_WIN32)
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ~HolderWindow() {
        DestroyWindow(window);
    }
#else
    HWND window = nullptr;
#endif
};

// A result that the test gives back at its end.
struct Handle {
    DataMatrixResult result;
    explicit Handle(const char* data, uint32_t sizeID = kAutoSquareAscii)
        : result(DataMatrixEncode2(data, sizeID)) {}
    ~Handle() {
        if (result) {
            DestroyDataMatrixEncodeResult(result);
        }
    }
};

// A memory stream's bytes from its start to its end.
inline std::string StreamBytes(IStream* stream) {
    HGLOBAL block = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    stream->Seek(zero, STREAM_SEEK_END, &end);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string copy(bytes, bytes + end.QuadPart);
    GlobalUnlock(block);
    return copy;
}

inline std::uint64_t StreamPosition(IStream* stream) {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER position{};
    stream->Seek(zero, STREAM_SEEK_CUR, &position);
    return position.QuadPart;
}

struct MemoryStream {
    IStream* stream = nullptr;
    MemoryStream() { EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK); }
    ~MemoryStream() { stream->Release(); }
};

struct PaintFiles : ::testing::Test {
    Handle symbol{"Label 0042", kAutoSquareAscii};
    imagereaders::TempDir dir;

    WideString PathOf(const std::string& name) { return WidePathOf(dir.File(name)); }
};

} // namespace capitest
