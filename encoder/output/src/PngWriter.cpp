#include "tilvane2/output/RasterWriters.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <ctime>
#include <limits>
#include <new>
#include <vector>

#ifndef BRACKWELL_PNG_AUTHOR
#define BRACKWELL_PNG_AUTHOR "Brackwell"
#endif

namespace tilvane2 {

namespace {

constexpr png_byte kDarkIndex = 0;
constexpr png_byte kLightIndex = 1;

// A failed stream ends the picture at once: the rows after it would only be dropped.
void WriteToStream(png_structp png, png_bytep data, png_size_t length) {
    std::ostream& out = *static_cast<std::ostream*>(png_get_io_ptr(png));
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    if (!out) {
        png_error(png, "output stream failed");
    }
}

void FlushStream(png_structp png) {
    static_cast<std::ostream*>(png_get_io_ptr(png))->flush();
}

// A side as the header takes it: a size below 1 gives 0, a side beyond 32 bits the largest
// value; the PNG library refuses both.
png_uint_32 HeaderSide(int modules, std::int32_t moduleSize) {
    return static_cast<png_uint_32>(std::clamp<std::int64_t>(
        std::int64_t{modules} * moduleSize, 0, std::numeric_limits<png_uint_32>::max()));
}

png_color ToPngColour(std::uint32_t rgb) {
    return png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                     static_cast<png_byte>(rgb)};
}

// Everything set before the first row: header, palette, time and the two texts.
void WriteInfo(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
               std::uint32_t fore, std::uint32_t back) {
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {ToPngColour(fore), ToPngColour(back)};
    png_set_PLTE(png, info, palette, 2);

    png_time modified;
    png_convert_from_time_t(&modified, std::time(nullptr)); // converts to UTC
    png_set_tIME(png, info, &modified);

    char titleKey[] = "Title";
    char titleText[] = "Barcode image PNG";
    char authorKey[] = "Author";
    char authorText[] = BRACKWELL_PNG_AUTHOR;
    png_text texts[2] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = titleKey;
    texts[0].text = titleText;
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = authorKey;
    texts[1].text = authorText;
    png_set_text(png, info, texts, 2);
    png_write_info(png, info);
}

void FillModuleRow(const ModuleSource& modules, int row, int cols, int moduleWidth,
                   png_byte* line) {
    for (int c = 0; c < cols; ++c) {
        const png_byte index = modules.GetModule(row, c) ? kDarkIndex : kLightIndex;
        std::fill_n(line + static_cast<std::size_t>(c) * moduleWidth, moduleWidth, index);
    }
}

// The rows, one buffer for all of them: a tall module costs no memory.
void WriteRows(png_structp png, const ModuleSource& modules, int rows, int cols, int moduleWidth,
               int moduleHeight, std::vector<png_byte>& line) {
    line.resize(static_cast<std::size_t>(cols) * moduleWidth);
    for (int r = 0; r < rows; ++r) {
        FillModuleRow(modules, r, cols, moduleWidth, line.data());
        for (int y = 0; y < moduleHeight; ++y) {
            png_write_row(png, line.data());
        }
    }
}

// libpng returns here through longjmp on errors, so nothing with a destructor lives in this
// frame between setjmp and the end; the row buffer belongs to the caller.
bool WritePng(png_structp png, png_infop info, const ModuleSource& modules, std::ostream& out,
              int rows, int cols, int moduleWidth, int moduleHeight, std::uint32_t fore,
              std::uint32_t back, std::vector<png_byte>& line) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, WriteToStream, FlushStream);
    WriteInfo(png, info, HeaderSide(cols, moduleWidth), HeaderSide(rows, moduleHeight), fore, back);
    WriteRows(png, modules, rows, cols, moduleWidth, moduleHeight, line);
    png_write_end(png, info);
    return true;
}

} // namespace

std::int32_t WriteSymbolPng(const ModuleSource& modules, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::uint32_t fore,
                            std::uint32_t back) {
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> line;
    bool written = false;
    try {
        written = info && WritePng(png, info, modules, out, rows, cols, moduleWidth, moduleHeight,
                                   fore, back, line);
    } catch (const std::bad_alloc&) {
        // the row buffer could not be had
    }
    png_destroy_write_struct(&png, &info);
    return written ? 0 : kPictureNotMade;
}

} // namespace tilvane2
