// A seekable boost iostreams device over a COM IStream, and the output stream the painters
// write through.
#pragma once

#include "compat/memory_stream.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/positioning.hpp>
#include <boost/iostreams/stream.hpp>

#include <ios>

namespace tilvane2 {

// Takes no reference on the stream: the caller keeps it alive while the device is in use.
class IStreamDevice {
public:
    typedef char char_type;
    typedef boost::iostreams::seekable_device_tag category;

    explicit IStreamDevice(IStream* stream) : stream_(stream) {}

    // -1 at the end of the stream.
    std::streamsize read(char* buffer, std::streamsize count);
    std::streamsize write(const char* buffer, std::streamsize count);
    boost::iostreams::stream_offset seek(boost::iostreams::stream_offset offset,
                                         std::ios_base::seekdir direction);

private:
    IStream* stream_;
};

// One buffer of 4096 bytes plus 4 of put-back, shared by reading and writing.
class IStreamOutput : public boost::iostreams::stream<IStreamDevice> {
public:
    static constexpr std::streamsize kBufferSize = 4096;
    static constexpr std::streamsize kPutBackSize = 4;

    explicit IStreamOutput(IStream* stream)
        : boost::iostreams::stream<IStreamDevice>(IStreamDevice(stream), kBufferSize,
                                                  kPutBackSize) {}
};

} // namespace tilvane2
