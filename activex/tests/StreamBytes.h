// Builds and reads the bytes of the control's persisted property stream.
#pragma once

#include <objidl.h>

#include <cstdint>
#include <string>
#include <vector>

// Appends fields to a byte vector, least significant byte first. Each method returns *this, so a
// whole property stream can be written as one chain, in the order the control reads it.
class StreamBytes {
public:
    // Least significant byte first: 0x0900 becomes 00 09 00 00.
    StreamBytes& Word(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
        return *this;
    }
    // A two-byte VARTYPE tag, low byte first. PropertyStream uses 19, 8 and 3, which are VT_UI4,
    // VT_BSTR and VT_I4.
    StreamBytes& Type(std::uint16_t vartype) {
        bytes_.push_back(static_cast<unsigned char>(vartype));
        bytes_.push_back(static_cast<unsigned char>(vartype >> 8));
        return *this;
    }
    // A string with its terminating NUL, behind its byte count.
    StreamBytes& Text(const std::wstring& text) {
        // The count covers the UTF-16 units plus the NUL. L"20" writes the count 6, then 32 00 30
        // 00 00 00. Each wchar_t is written as exactly two bytes.
        Word(static_cast<std::uint32_t>(2 * text.size() + 2));
        for (wchar_t unit : text) {
            bytes_.push_back(static_cast<unsigned char>(unit));
            bytes_.push_back(static_cast<unsigned char>(unit >> 8));
        }
        bytes_.push_back(0);
        bytes_.push_back(0);
        return *this;
    }
    StreamBytes& Raw(const std::vector<unsigned char>& raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

// Every initializer equals a default that NewControlHasTheDefaults expects. A default-constructed
// value therefore describes the stream of an unchanged control.
struct StoredProperties {
    std::uint32_t cx = 5080;
    std::uint32_t cy = 5080;
    std::uint32_t back = 0xFFFFFF;
    std::uint32_t fore = 0;
    std::wstring text = L"Veltrin DataMatrix Control";
    // Both signed fields are cast to uint32 when written, so -1 is stored as FF FF FF FF.
    std::int32_t sizeId = -1;
    std::int32_t dpi = 600;
    std::wstring moduleWidth = L"20 mils";
};

// The stream a control with these properties saves.
inline std::vector<unsigned char> PropertyStream(const StoredProperties& p) {
    StreamBytes s;
    s.Word(0x0900).Word(p.cx).Word(p.cy);
    s.Type(19).Word(p.back).Type(19).Word(p.fore);
    s.Type(8).Text(p.text);
    s.Type(3)
        .Word(static_cast<std::uint32_t>(p.sizeId))
        .Type(3)
        .Word(static_cast<std::uint32_t>(p.dpi));
    s.Type(8).Text(p.moduleWidth);
    return s.Bytes();
}

// A memory stream holding the bytes, at position 0.
inline IStream* StreamOf(const std::vector<unsigned char>& bytes) {
    IStream* stream = nullptr;
    // With TRUE the stream frees its memory on its final release. The caller owns the returned
    // reference.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER start = {};
    // Rewound so that a Load reads from the first byte, not from the end left by Write.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

// Everything written into the stream.
inline std::vector<unsigned char> ContentsOf(IStream* stream) {
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    // Sized from Stat, so every byte written is returned whatever the current position. The seek
    // makes the read start at offset 0.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}
