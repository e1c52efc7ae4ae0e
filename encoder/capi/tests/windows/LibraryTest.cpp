// The DLL as a Windows program meets it: loaded by name, every export called by its ordinal,
// and the version resource read back.
#include "Brackwell.h"

#include "../ClipboardTestLock.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 30 sits in the low byte and 5 in the next, so the word is 30 | 1280 = 1310 (0x051E). The narrow
// and wide encodes below both take this word, so only their text input differs.
constexpr uint32_t kAutoSquareAscii = 30 | 5 << 8;

// Loads the DLL by name on construction and frees it on destruction. module stays null when
// loading fails, and each test asserts against that before calling through it.
struct Library {
    HMODULE module = LoadLibraryW(L"Brackwell.dll");
    ~Library() {
        if (module) {
            FreeLibrary(module);
        }
    }
    // MAKEINTRESOURCEA puts the ordinal in a pointer's low word, which GetProcAddress reads as an
    // ordinal rather than a name. The FARPROC goes through void* to become the requested function
    // pointer type.
    template <class Function> Function ByOrdinal(WORD ordinal) const {
        return reinterpret_cast<Function>(
            reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
    }
};

TEST(WindowsLibrary, NamesAndOrdinalsNameTheSameCalls) {
    const Library dll;
    ASSERT_NE(dll.module, nullptr);
    const std::pair<WORD, const char*> exports[] = {
        {30, "DataMatrixEncode"},
        {32, "DataMatrixResultGetSizeID"},
        {36, "DataMatrixResultGetBarcodeString"},
        {37, "DestroyDataMatrixEncodeResult"},
        {38, "PaintDataMatrixImageRaster"},
        {39, "PaintDataMatrixImageVector"},
        {40, "PaintDataMatrixImageRaster2"},
        {41, "PaintDataMatrixImageVector2"},
        {43, "PaintDataMatrixImageEMF"},
        {44, "DataMatrixGetErrorMessage"},
        {45, "DataMatrixEncode2"},
        {46, "DataMatrixResultGetBarcodeString2"},
        {47, "PaintDataMatrixImageClipboard"},
        {50, "DataMatrixEncode2W"},
    };
    // Each listed ordinal must resolve, and to the same address that its name resolves to.
    for (const auto& [ordinal, name] : exports) {
        const FARPROC byOrdinal = GetProcAddress(dll.module, MAKEINTRESOURCEA(ordinal));
        EXPECT_NE(byOrdinal, nullptr) << ordinal;
        EXPECT_EQ(byOrdinal, GetProcAddress(dll.module, name)) << name;
    }
    // The gaps in the numbering must stay empty, so that no export answers to them.
    for (WORD unassigned : {31, 33, 34, 35, 42, 48, 49}) {
        EXPECT_EQ(GetProcAddress(dll.module, MAKEINTRESOURCEA(unassigned)), nullptr) << unassigned;
    }
}

TEST(WindowsLibrary, EveryExportWorksWhenCalledByOrdinal) {
    const Library dll;
    ASSERT_NE(dll.module, nullptr);
    // decltype of the header's declarations gives each pointer the header's signature, so the
    // calls below are typed as the header declares them.
    const auto encode = dll.ByOrdinal<decltype(&DataMatrixEncode)>(30);
    const auto sizeId = dll.ByOrdinal<decltype(&DataMatrixResultGetSizeID)>(32);
    const auto barcode = dll.ByOrdinal<decltype(&DataMatrixResultGetBarcodeString)>(36);
    const auto destroy = dll.ByOrdinal<decltype(&DestroyDataMatrixEncodeResult)>(37);
    const auto raster = dll.ByOrdinal<decltype(&PaintDataMatrixImageRaster)>(38);
    const auto vector = dll.ByOrdinal<decltype(&PaintDataMatrixImageVector)>(39);
    const auto raster2 = dll.ByOrdinal<decltype(&PaintDataMatrixImageRaster2)>(40);
    const auto vector2 = dll.ByOrdinal<decltype(&PaintDataMatrixImageVector2)>(41);
    const auto emf = dll.ByOrdinal<decltype(&PaintDataMatrixImageEMF)>(43);
    const auto message = dll.ByOrdinal<decltype(&DataMatrixGetErrorMessage)>(44);
    const auto encode2 = dll.ByOrdinal<decltype(&DataMatrixEncode2)>(45);
    const auto barcode2 = dll.ByOrdinal<decltype(&DataMatrixResultGetBarcodeString2)>(46);
    const auto clipboard = dll.ByOrdinal<decltype(&PaintDataMatrixImageClipboard)>(47);
    const auto encode2W = dll.ByOrdinal<decltype(&DataMatrixEncode2W)>(50);

    DataMatrixResult result = nullptr;
    ASSERT_EQ(encode("123456", 0x0500, &result), 0);
    EXPECT_EQ(sizeId(result), 0);
    uint32_t length = 0;
    // With a null buffer the call reports a length of 35, one more than the 34 characters that
    // barcode2 returns for the same separator.
    EXPECT_EQ(barcode(result, nullptr, &length, "\r\n"), 0);
    EXPECT_EQ(length, 35u);
    EXPECT_EQ(std::strlen(barcode2(result, "\r\n")), 34u);

    imagereaders::TempDir dir;
    const std::wstring png = (dir.path() / "a.png").wstring();
    const std::wstring svg = (dir.path() / "a.svg").wstring();
    EXPECT_EQ(raster(result, png.c_str(), 4, 0, 0xFFFFFF, 0), 0);
    EXPECT_EQ(vector(result, svg.c_str(), 50, 600, 0, 0xFFFFFF, 1), 0);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "a.png") > 0, true);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "a.svg") > 0, true);

    // With a null HGLOBAL and TRUE, the stream allocates its own memory and frees it on Release.
    // raster2 and vector2 write into it in turn, and a zero seek from the current position reports
    // the bytes written, which must be more than 100.
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(raster2(result, stream, 4, 0, 0xFFFFFF, 0), 0);
    EXPECT_EQ(vector2(result, stream, 50, 600, 0, 0xFFFFFF, 3), 0);
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    stream->Seek(zero, STREAM_SEEK_CUR, &end);
    EXPECT_GT(end.QuadPart, 100u);
    stream->Release();

    // The metafile handle is the caller's to delete.
    HENHMETAFILE metafile = emf(result, 51, 600, 0, 0xFFFFFF);
    ASSERT_NE(metafile, nullptr);
    DeleteEnhMetaFile(metafile);
    {
        // The block holds the clipboard lock only for this call and releases it before the
        // remaining checks.
        const ClipboardTestLock lock;
        EXPECT_EQ(clipboard(result, 51, 600, 0, 0xFFFFFF), 0);
    }
    // 0x80510003 exceeds INT32_MAX, hence the cast to a negative int32_t.
    EXPECT_STREQ(message(static_cast<int32_t>(0x80510003)), "size parameter is too small.");
    EXPECT_EQ(destroy(result), 0u);

    // The narrow string carries the byte 0xE9 and the wide one U+00E9. Under the same word, both
    // must yield the same barcode string.
    DataMatrixResult narrow = encode2("caf\xE9", kAutoSquareAscii);
    DataMatrixResult wide = encode2W(L"caf\u00E9", kAutoSquareAscii);
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_STREQ(barcode2(narrow, ""), barcode2(wide, ""));
    EXPECT_EQ(destroy(narrow), 0u);
    EXPECT_EQ(destroy(wide), 0u);
}

std::wstring ModulePath(HMODULE module) {
    // The buffer is sized at four times MAX_PATH. The string is cut at the length that
    // GetModuleFileNameW returns, which excludes the terminator.
    std::vector<wchar_t> path(MAX_PATH * 4);
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    return std::wstring(path.data(), length);
}

TEST(WindowsLibrary, VersionResourceNamesFileVersion5_1_0_9804) {
    const Library dll;
    ASSERT_NE(dll.module, nullptr);
    const std::wstring path = ModulePath(dll.module);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    // The MS word packs major and minor as 5 << 16 | 1 = 0x00050001, and the LS word packs 0 << 16
    // | 9804.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00050001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 9804u);

    WORD* translation = nullptr;
    UINT translationSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &translationSize));
    // Four bytes hold one language and code page pair. The first pair names the string table, so
    // 0x0409 and 0x04B0 would give "040904b0".
    ASSERT_GE(translationSize, 4u);
    wchar_t key[64];
    swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", translation[0], translation[1]);
    wchar_t* text = nullptr;
    UINT textSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&text), &textSize));
    EXPECT_EQ(std::wstring(text), L"5.1.0.9804");
}

} // namespace
