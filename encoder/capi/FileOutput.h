// An output stream onto a file named in UTF-16, opened for byte-exact writing.
#pragma once

#include "compat/file_open.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/stream.hpp>

#include <cstdio>

namespace brackwell {

// A sink over a C file; the file is closed by FileOutput, not by the sink.
class FileSink {
public:
    typedef char char_type;
    typedef boost::iostreams::sink_tag category;

    explicit FileSink(std::FILE* file) : file_(file) {}

    std::streamsize write(const char* bytes, std::streamsize count) {
        return static_cast<std::streamsize>(
            std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_));
    }

private:
    std::FILE* file_;
};

// Creates or truncates the file; is_open() tells whether that worked. Closing flushes the
// stream, then closes the file.
class FileOutput {
public:
    explicit FileOutput(const WCHAR* path)
        : file_(path ? compat::OpenFileForWriting(path) : nullptr) {
        if (file_) {
            stream_.open(FileSink(file_));
        }
    }
    ~FileOutput() {
        if (stream_.is_open()) {
            stream_.close();
        }
        if (file_) {
            std::fclose(file_);
        }
    }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    bool is_open() const { return file_ != nullptr; }
    std::ostream& stream() { return stream_; }

private:
    std::FILE* file_;
    boost::iostreams::stream<FileSink> stream_;
};

} // namespace brackwell
