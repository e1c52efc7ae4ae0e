// What the output tests share: the library's module matrix for a text, a folder of their own,
// files read back whole, and the symbol every output is compared with.
#pragma once

#include "ControlFixture.h"
#include "tilvane2/dmtxencode/Encode.h"
#include "tilvane2/output/ModuleMatrix.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline constexpr wchar_t kSymbolText[] = L"Orrinet 14";

// Encodes the text with the library directly, with the given size id or -1 when none is given. It
// then reads the module matrix and releases the result, giving the reference the control's output
// is compared with.
inline tilvane2::ModuleMatrix MatrixOf(const std::string& text, int sizeId = -1) {
    tilvane2::IDmtxEncodeResult* result = nullptr;
    EXPECT_EQ(S_OK,
              tilvane2::dmtxencode::EncodeBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                                static_cast<int>(text.size()), sizeId, &result));
    tilvane2::ModuleMatrix matrix = tilvane2::ReadModuleMatrix(result);
    result->Release();
    return matrix;
}

// Reads the whole file in binary. A file that cannot be opened yields an empty vector, because its
// iterator starts at end of stream.
inline std::vector<std::uint8_t> BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A byte-for-byte copy of the string, for comparing with a file read by the overload above.
inline std::vector<std::uint8_t> BytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A control holding kSymbolText, and an empty folder of the test's own, removed afterwards.
class OutputTest : public ControlTest {
protected:
    // The folder is named after the test and the process id, so concurrent processes never share
    // one. Removing it first clears anything an earlier run with the same name left behind. The
    // control is then given kSymbolText.
    void SetUp() override {
        ControlTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::temp_directory_path() /
            (std::string("orrinet-") + test->name() + "-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ASSERT_EQ(S_OK, PutText(kSymbolText));
    }
    // Removal errors land in an error_code so TearDown never throws, and the base class releases
    // the control afterwards.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        ControlTest::TearDown();
    }

    std::filesystem::path File(const std::wstring& name) const { return folder_ / name; }

    // Both exports take the path as a BSTR built from its wide form.
    HRESULT ExportRaster(const std::filesystem::path& path, LONG pixels, LONG type) {
        Bstr name(path.wstring().c_str());
        return control_->ExportImageRaster(name.get(), pixels, type);
    }
    HRESULT ExportVector(const std::filesystem::path& path, LONG type) {
        Bstr name(path.wstring().c_str());
        return control_->ExportImageVector(name.get(), type);
    }

    std::filesystem::path folder_;
};
