// A directory of its own for each file-opening test, and reading back what was written.
#pragma once

#include "compat/file_open.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace compat::testing {

// WCHAR is char16_t off Windows and wchar_t on it: 16-bit units either way.
inline const WCHAR* Units(const std::u16string& text) {
    return reinterpret_cast<const WCHAR*>(text.c_str());
}

class OpenFileForWriting : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = std::filesystem::path(::testing::TempDir()) /
                     (std::string("compat-file-") + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Joined as text: a malformed name has no filesystem path.
    std::u16string PathOf(const std::u16string& name) const {
        return directory_.u16string() + u'/' + name;
    }

    static void Write(std::FILE* file, const std::string& bytes) {
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        EXPECT_EQ(std::fclose(file), 0);
    }

    static std::string Contents(const std::u16string& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path directory_;
};

} // namespace compat::testing
