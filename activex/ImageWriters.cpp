/*
 * Adapts the control's raw module bytes to the encoder library's writers. Each function wraps the
 * matrix and its row and column counts in a ModuleSource and passes the other arguments through
 * unchanged. The PNG and BMP forms take a file name and go through WriteToFile, which opens the
 * file and hands the lambda a stream. The EMF, SVG and EPS forms write to a stream the caller
 * already holds. The matrix pointer must cover rows times cols bytes for the length of the call.
 */
#include "ImageWriters.h"

#include "tilvane2/output/FileOutput.h"
#include "tilvane2/output/RasterWriters.h"
#include "tilvane2/output/SymbolMetafile.h"
#include "tilvane2/output/VectorWriters.h"

namespace orrinet {

using tilvane2::ModuleSource;

std::int32_t WriteSymbolPng(const unsigned char* matrix, int rows, int cols, const WCHAR* path,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back) {
    // WriteToFile calls the lambda with the opened stream before it returns, so capturing the
    // arguments by reference is enough.
    return tilvane2::WriteToFile(path, [&](std::ostream& out) {
        return tilvane2::WriteSymbolPng(ModuleSource(matrix, rows, cols), out, moduleWidth,
                                        moduleHeight, fore, back);
    });
}

std::int32_t WriteSymbolBmp(const unsigned char* matrix, int rows, int cols, const WCHAR* path,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back) {
    return tilvane2::WriteToFile(path, [&](std::ostream& out) {
        return tilvane2::WriteSymbolBmp(ModuleSource(matrix, rows, cols), out, moduleWidth,
                                        moduleHeight, fore, back);
    });
}

std::int32_t WriteSymbolEmf(const unsigned char* matrix, int rows, int cols, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::int32_t dpi,
                            std::uint32_t fore, std::uint32_t back) {
    return tilvane2::WriteSymbolEmf(ModuleSource(matrix, rows, cols), out, moduleWidth,
                                    moduleHeight, dpi, fore, back);
}

std::int32_t WriteSymbolSvg(const unsigned char* matrix, int rows, int cols, std::ostream& out,
                            float moduleWidth, float moduleHeight, const char* unit,
                            std::uint32_t fore, std::uint32_t back) {
    return tilvane2::WriteSymbolSvg(ModuleSource(matrix, rows, cols), out, moduleWidth,
                                    moduleHeight, unit, fore, back);
}

std::int32_t WriteSymbolEps(const unsigned char* matrix, int rows, int cols, std::ostream& out,
                            float moduleWidth, float moduleHeight, std::uint32_t fore,
                            std::uint32_t back, const char* creator, const char* title) {
    return tilvane2::WriteSymbolEps(ModuleSource(matrix, rows, cols), out, moduleWidth,
                                    moduleHeight, fore, back, creator, title);
}

} // namespace orrinet
