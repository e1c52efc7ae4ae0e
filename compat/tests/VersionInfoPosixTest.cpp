// The version calls read the resource this test program carries in its ELF section; the module
// calls find the program and the platform layer's own library.
#include "compat/process_modules.h"
#include "compat/version_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The string is cut to the returned length rather than read up to a NUL.
std::u16string ProgramPath() {
    WCHAR path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    return std::u16string(path, length);
}

std::vector<char> VersionOf(const std::u16string& path) {
    // Seeded with a nonzero value so that the check below proves the call writes 0 into it.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<char> data(size);
    // A zero size means no resource, so the empty vector is returned without a read.
    if (size > 0) {
        EXPECT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));
    }
    return data;
}

std::u16string StringValue(const std::vector<char>& block, const char16_t* key) {
    void* value = nullptr;
    UINT length = 0;
    // A failed lookup returns the "(none)" marker, so missing and present values can be compared
    // in one table.
    if (!VerQueryValueW(block.data(), key, &value, &length)) {
        return u"(none)";
    }
    // Read up to the NUL, not by length.
    return std::u16string(static_cast<const char16_t*>(value));
}

TEST(VersionInfo, FixedBlockOfTheProgram) {
    const std::vector<char> block = VersionOf(ProgramPath());
    ASSERT_FALSE(block.empty());
    void* value = nullptr;
    UINT length = 0;
    // The root path "\" gives the fixed block, which must be exactly one VS_FIXEDFILEINFO long.
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // Each version word packs two 16-bit parts, high word first, taken from the resource built
    // into this program.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);
}

TEST(VersionInfo, TranslationAndStrings) {
    const std::vector<char> block = VersionOf(ProgramPath());
    void* value = nullptr;
    UINT length = 0;
    // One translation entry: two WORDs, a language then a code page, 4 bytes in all.
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);

    // The second case shows that lookups ignore case in both the hex block name and the key. The
    // last two show that a key absent from the file and a translation absent from the file both
    // fail.
    const struct {
        const char16_t* key;
        std::u16string expected;
    } cases[] = {
        {u"\\StringFileInfo\\040904B0\\ProductName", u"Platform layer tests"},
        {u"\\StringFileInfo\\040904b0\\productname", u"Platform layer tests"},
        {u"\\StringFileInfo\\040904B0\\CompanyName", u"Veltrin"},
        {u"\\StringFileInfo\\040904B0\\Comments", u"(none)"},
        {u"\\StringFileInfo\\04070000\\ProductName", u"(none)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringValue(block, c.key), c.expected);
    }
    ASSERT_TRUE(
        VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\CompanyName", &value, &length));
    EXPECT_EQ(length, 8u); // characters, the NUL included
}

TEST(VersionInfo, FilesWithoutAResource) {
    const std::u16string missing = u"/nonexistent/file";
    const std::u16string notElf = u"/proc/self/cmdline";
    // Both a missing file and a readable file that is not ELF report no resource.
    for (const std::u16string& path : {missing, notElf}) {
        // A null handle pointer is accepted.
        EXPECT_EQ(GetFileVersionInfoSizeW(path.c_str(), nullptr), 0u);
        char data[16];
        EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, sizeof data, data));
    }
    // A null path also gives 0.
    EXPECT_EQ(GetFileVersionInfoSizeW(nullptr, nullptr), 0u);
}

TEST(ProcessModules, ProgramFirstThenItsLibraries) {
    HMODULE modules[1024];
    DWORD needed = 0;
    ASSERT_TRUE(EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &needed));
    // needed is in bytes, so dividing by the handle size gives the module count, which may exceed
    // the array.
    const DWORD count = needed / sizeof(HMODULE);
    ASSERT_GE(count, 2u);
    WCHAR path[4096];
    // The first handle is the program itself.
    ASSERT_GT(GetModuleFileNameExW(GetCurrentProcess(), modules[0], path, 4096), 0u);
    EXPECT_EQ(std::u16string(path), ProgramPath());

    bool foundLayer = false;
    // The i < 1024 test keeps reads inside modules when the process has more modules than fit.
    for (DWORD i = 0; i < count && i < 1024; ++i) {
        const DWORD length = GetModuleFileNameExW(GetCurrentProcess(), modules[i], path, 4096);
        const std::u16string name(path, length);
        foundLayer =
            foundLayer || (name.size() >= 12 && name.substr(name.size() - 12) == u"libcompat.so");
    }
    EXPECT_TRUE(foundLayer);

    // A short buffer holds the start of the path and a NUL.
    EXPECT_EQ(GetModuleFileNameExW(GetCurrentProcess(), modules[0], path, 4), 3u);
    EXPECT_EQ(path[3], 0);
    // Unlike GetModuleFileNameW in ProgramPath, a null module here yields 0.
    EXPECT_EQ(GetModuleFileNameExW(GetCurrentProcess(), nullptr, path, 4096), 0u);
    // A null process handle fails.
    EXPECT_FALSE(EnumProcessModules(nullptr, modules, sizeof modules, &needed));
}

} // namespace
