// An output stream onto a file named in UTF-16, opened for byte-exact writing.
#pragma once

#include "compat/file_open.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/stream.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ios>
#include <system_error>

namespace tilvane2 {

// A sink over a C file; the file is closed by FileOutput, not by the sink. A short write fails
// the stream above it, which then drops the rest.
class FileSink {
public:
    typedef char char_type;
    typedef boost::iostreams::sink_tag category;

    explicit FileSink(std::FILE* file) : file_(file) {}

    std::streamsize write(const char* bytes, std::streamsize count) {
        const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_);
        if (written != static_cast<std::size_t>(count)) {
            throw std::ios_base::failure("file write failed");
        }
        return count;
    }

private:
    std::FILE* file_;
};

// Creates or truncates the file; is_open() tells whether that worked. A file that is not kept
// is removed when the output goes, so a failed or refused picture leaves nothing behind; only
// a regular file is removed, never a device such as /dev/full.
class FileOutput {
public:
    explicit FileOutput(const WCHAR* path)
        : path_(path), file_(path ? compat::OpenFileForWriting(path) : nullptr) {
        if (file_) {
            stream_.open(FileSink(file_));
        }
    }
    ~FileOutput() {
        Close();
        if (path_ && opened_ && !kept_) {
            RemoveRegularFile();
        }
    }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    bool is_open() const { return file_ != nullptr; }
    std::ostream& stream() { return stream_; }

    // Flushes the stream, then closes the file; true when every byte reached the file.
    bool Close() {
        if (!file_) {
            return written_;
        }
        stream_.flush();
        written_ = stream_.good();
        try {
            stream_.close();
        } catch (const std::exception&) {
            written_ = false;
        }
        written_ = std::fflush(file_) == 0 && !std::ferror(file_) && written_;
        written_ = std::fclose(file_) == 0 && written_;
        file_ = nullptr;
        return written_;
    }

    // The file stays when the output goes.
    void Keep() { kept_ = true; }

private:
    void RemoveRegularFile() noexcept {
        try {
            const std::filesystem::path path(path_);
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) {
                std::filesystem::remove(path, error);
            }
        } catch (...) {
            // a name that cannot be converted was never opened
        }
    }

    const WCHAR* path_;
    std::FILE* file_;
    const bool opened_ = file_ != nullptr;
    bool written_ = false;
    bool kept_ = false;
    boost::iostreams::stream<FileSink> stream_;
};

// What a file output answers when the file does not open or not every byte reached it.
inline constexpr std::int32_t kOutputNotWritten = 10;

// Runs write(stream) into the named file: kOutputNotWritten when the file does not open or not
// every byte reached it, else what write gives. Only a file written in full with 0 is kept.
template <class Writer> std::int32_t WriteToFile(const WCHAR* path, Writer write) {
    FileOutput file(path);
    if (!file.is_open()) {
        return kOutputNotWritten;
    }
    const std::int32_t made = write(file.stream());
    if (!file.Close()) {
        return kOutputNotWritten;
    }
    if (made == 0) {
        file.Keep();
    }
    return made;
}

} // namespace tilvane2
