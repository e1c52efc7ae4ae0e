/*
 * Makes uniquely named temporary folders and reads or writes whole files in binary. TempDir tries
 * random names under the system temporary folder until create_directory reports that it made a new
 * folder, and its destructor removes that folder with all its contents while ignoring any error.
 * The read gives nullopt when the file cannot be opened or a read goes bad; both writes truncate
 * the file and report whether the final flush left the stream good.
 */
#include "support/TestFiles.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace imagereaders {

namespace {

// Bounds the name search, so a folder that keeps refusing new names ends in an exception rather
// than an endless loop.
constexpr int kNameAttempts = 100;

// Twelve hex digits carry 48 random bits, so two tests drawing the same name is very unlikely.
std::string RandomSuffix(std::mt19937_64& random) {
    static const char kDigits[] = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 12; ++i) {
        suffix.push_back(kDigits[random() % 16]);
    }
    return suffix;
}

} // namespace

// create_directory reports whether it made the folder, so two tests never share one.
TempDir::TempDir() {
    std::mt19937_64 random(std::random_device{}());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::filesystem::path candidate = base / ("brackwell-test-" + RandomSuffix(random));
        if (std::filesystem::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::system_error(std::make_error_code(std::errc::file_exists),
                            "no free temporary folder name under " + base.string());
}

TempDir::~TempDir() {
    // The error-code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Reaching end of file is expected here, so only badbit counts as a failed read.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream converts to false if opening or any write failed, because those failure bits stay
    // set through flush.
    return static_cast<bool>(out.flush());
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileBytes(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace imagereaders
