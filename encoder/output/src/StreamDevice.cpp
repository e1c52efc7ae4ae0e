/*
 * Adapts a COM IStream to a Boost.Iostreams device. Read, write and seek go straight to the
 * stream, and counts beyond 32 bits are cut down for each call. A failed read or write becomes
 * std::ios_base::failure.
 */
#include "tilvane2/output/StreamDevice.h"

#include <algorithm>
#include <limits>

namespace tilvane2 {

namespace {

const char kPermissionError[] = "Underlying permission error.";

// IStream counts in 32 bits; larger requests are cut to what one call can carry.
ULONG ChunkOf(std::streamsize count) {
    return static_cast<ULONG>(std::min<std::streamsize>(count, std::numeric_limits<ULONG>::max()));
}

DWORD OriginOf(std::ios_base::seekdir direction) {
    if (direction == std::ios_base::beg) {
        return STREAM_SEEK_SET;
    }
    // Any direction other than beg and cur is taken as end.
    return direction == std::ios_base::cur ? STREAM_SEEK_CUR : STREAM_SEEK_END;
}

} // namespace

std::streamsize IStreamDevice::read(char* buffer, std::streamsize count) {
    ULONG read = 0;
    if (FAILED(stream_->Read(buffer, ChunkOf(count), &read))) {
        throw std::ios_base::failure(kPermissionError);
    }
    // A read of zero bytes is reported as -1, the end-of-sequence value Boost.Iostreams expects.
    return read == 0 ? -1 : static_cast<std::streamsize>(read);
}

std::streamsize IStreamDevice::write(const char* buffer, std::streamsize count) {
    ULONG written = 0;
    if (FAILED(stream_->Write(buffer, ChunkOf(count), &written))) {
        throw std::ios_base::failure(kPermissionError);
    }
    // A short write returns the count the stream took, so the shortfall reaches the caller.
    return static_cast<std::streamsize>(written);
}

boost::iostreams::stream_offset IStreamDevice::seek(boost::iostreams::stream_offset offset,
                                                    std::ios_base::seekdir direction) {
    LARGE_INTEGER move;
    move.QuadPart = offset;
    ULARGE_INTEGER position;
    position.QuadPart = 0;
    stream_->Seek(move, OriginOf(direction), &position);
    return static_cast<boost::iostreams::stream_offset>(position.QuadPart);
}

} // namespace tilvane2
