// The control's image writers: the encoder library's writers over the control's module matrix
// (row-major, top row first, dark where bit 0 is set). They share the library's writer for
// each format and so write the same bytes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <ostream>

namespace orrinet {

// 0 written; 10 the file did not open or not every byte reached it; 11 the picture could not
// be made. A file that was not written in full is removed. The name is used as given.
std::int32_t WriteSymbolPng(const unsigned char* matrix, int rows, int cols, const WCHAR* path,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back);
std::int32_t WriteSymbolBmp(const unsigned char* matrix, int rows, int cols, const WCHAR* path,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back);

// Module sizes in hundredths of a millimetre, snapped once to dpi. 0, non-zero when no
// metafile could be made.
std::int32_t WriteSymbolEmf(const unsigned char* matrix, int rows, int cols, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::int32_t dpi,
                            std::uint32_t fore, std::uint32_t back);
std::int32_t WriteSymbolSvg(const unsigned char* matrix, int rows, int cols, std::ostream& out,
                            float moduleWidth, float moduleHeight, const char* unit,
                            std::uint32_t fore, std::uint32_t back);
std::int32_t WriteSymbolEps(const unsigned char* matrix, int rows, int cols, std::ostream& out,
                            float moduleWidth, float moduleHeight, std::uint32_t fore,
                            std::uint32_t back, const char* creator, const char* title);

} // namespace orrinet
