/*
 * Decodes PNG bytes held in memory with libpng into an 8-bit grey image laid over white, and
 * records header fields, palette, uncompressed text chunks, time and the chunk order for tests to
 * inspect. ReadPng makes one pass with grey transforms and, for palette files, a second pass that
 * keeps the raw indexes; each pass starts from the first byte with its own libpng structures in a
 * ReadPass. Errors from libpng arrive in KeepError, which stores the message in the pass and
 * long-jumps back to the setjmp in ReadWholeFile. PngChunkTypes and WithoutPngChunks walk the
 * chunk list themselves, without libpng and without checking CRCs.
 */
#include "support/PngReader.h"

#include "support/TestFiles.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace imagereaders {

namespace {

// A bound on what a damaged header can make us allocate.
constexpr png_uint_32 kMaxSide = oracle::kMaxImageSide;
// 2^26, about 67 million pixels.
constexpr std::size_t kMaxPixels = std::size_t{1} << 26;

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct MemorySource {
    // Refers to the caller's bytes, which must outlive the pass.
    const std::vector<std::uint8_t>& bytes;
    std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Compared as a subtraction so that offset + length cannot overflow; offset never passes the
    // size, so the subtraction cannot wrap. png_error does not return.
    if (length > source->bytes.size() - source->offset)
        png_error(png, "the file ends early");
    std::memcpy(data, source->bytes.data() + source->offset, length);
    source->offset += length;
}

void KeepError(png_structp png, png_const_charp message) {
    // The error pointer is the pass's error string, set when the read struct is made; the jump
    // lands at the setjmp in ReadWholeFile.
    static_cast<std::string*>(png_get_error_ptr(png))->assign(message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The libpng structures of one pass over the file, and what the pass reads into.
struct ReadPass {
    explicit ReadPass(const std::vector<std::uint8_t>& bytes) : source{bytes} {
        // If creation fails png stays null, and RunPass reports it before any read.
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, KeepError, IgnoreWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~ReadPass() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
    MemorySource source;
    std::string error;
    int channels = 1;                 // bytes a pixel after the transforms: 1, or 2 with alpha
    std::vector<std::uint8_t> pixels; // rows after the transforms, top row first
    std::vector<png_bytep> rowPointers;
};

enum class PixelForm { Grey, PaletteIndex };

// Called before png_read_update_info, so bit depth, colour type and interlace describe the file,
// not the transformed rows.
void RecordHeader(png_structp png, png_infop info, PngFile& file) {
    file.width = static_cast<int>(png_get_image_width(png, info));
    file.height = static_cast<int>(png_get_image_height(png, info));
    file.bitDepth = png_get_bit_depth(png, info);
    file.colourType = png_get_color_type(png, info);
    file.interlace = png_get_interlace_type(png, info);
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) & PNG_INFO_PLTE) {
        for (int i = 0; i < count; ++i)
            file.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    }
}

void RecordTextAndTime(png_structp png, png_infop info, PngFile& file) {
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        // Only plain text entries are kept; compressed and international text entries are skipped.
        if (texts[i].compression == PNG_TEXT_COMPRESSION_NONE)
            file.texts.push_back({texts[i].key, std::string(texts[i].text, texts[i].text_length)});
    }
    png_timep time = nullptr;
    if (png_get_tIME(png, info, &time) & PNG_INFO_tIME)
        file.time =
            PngTime{time->year, time->month, time->day, time->hour, time->minute, time->second};
}

// 8 bits a sample, one grey sample a pixel, and alpha kept when the file has any.
int SetGreyTransforms(png_structp png, png_infop info) {
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    // Sixteen-bit samples are scaled to eight bits.
    png_set_scale_16(png);
    if (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR)
        png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, -1, -1);
    // Taken from the file's colour type and tRNS chunk, because png_set_expand turns tRNS into an
    // alpha channel.
    const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) ||
                       png_get_valid(png, info, PNG_INFO_tRNS);
    return alpha ? 2 : 1;
}

// libpng reports an error by a long jump back to the setjmp here, so between the two only
// objects without destructors may be created in this frame; all else lives in the pass.
bool ReadWholeFile(ReadPass& pass, PixelForm form, PngFile& file) {
    // setjmp returns nonzero when libpng jumps back after an error; pass.error then holds the
    // message.
    if (setjmp(png_jmpbuf(pass.png)))
        return false;
    png_set_read_fn(pass.png, &pass.source, ReadFromMemory);
    // libpng refuses at png_read_info any side above kMaxSide, before anything is allocated here.
    png_set_user_limits(pass.png, kMaxSide, kMaxSide);
    png_read_info(pass.png, pass.info);
    const png_uint_32 width = png_get_image_width(pass.png, pass.info);
    const png_uint_32 height = png_get_image_height(pass.png, pass.info);
    if (static_cast<std::size_t>(width) * height > kMaxPixels)
        png_error(pass.png, "image too large for a test");
    if (form == PixelForm::Grey) {
        RecordHeader(pass.png, pass.info, file);
        pass.channels = SetGreyTransforms(pass.png, pass.info);
    } else {
        // Without png_set_expand the bytes stay palette indexes; channels stays 1.
        png_set_packing(pass.png); // indexes below 8 bits to one byte each
    }
    // Interlaced files are de-interlaced, so png_read_image fills whole rows top to bottom.
    png_set_interlace_handling(pass.png);
    png_read_update_info(pass.png, pass.info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pass.channels;
    // Checks that the transforms gave exactly channels bytes a pixel, e.g. two for grey with
    // alpha, before rows are laid out with that stride.
    if (png_get_rowbytes(pass.png, pass.info) != rowBytes)
        png_error(pass.png, "unexpected row size after the transforms");
    pass.pixels.resize(rowBytes * height);
    pass.rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        pass.rowPointers[y] = pass.pixels.data() + y * rowBytes;
    png_read_image(pass.png, pass.rowPointers.data());
    // Reads the chunks after the image data too, so text and time placed there are recorded.
    png_read_end(pass.png, pass.info);
    if (form == PixelForm::Grey)
        RecordTextAndTime(pass.png, pass.info, file);
    return true;
}

// Grey and alpha laid over white.
std::vector<std::uint8_t> OverWhite(const std::vector<std::uint8_t>& greyAlpha) {
    std::vector<std::uint8_t> grey(greyAlpha.size() / 2);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const unsigned value = greyAlpha[2 * i];
        const unsigned alpha = greyAlpha[2 * i + 1];
        // Blends over white with rounding: value 0 at alpha 128 gives (0 + 255 × 127 + 127) / 255
        // = 127, and alpha 0 gives 255.
        grey[i] = static_cast<std::uint8_t>((value * alpha + 255u * (255u - alpha) + 127u) / 255u);
    }
    return grey;
}

// Returns an empty string, or libpng's complaint.
std::string RunPass(const std::vector<std::uint8_t>& bytes, PixelForm form, PngFile& file,
                    std::vector<std::uint8_t>& pixels) {
    ReadPass pass(bytes);
    if (!pass.png || !pass.info)
        return "libpng: cannot create the read structures";
    if (!ReadWholeFile(pass, form, file))
        return "libpng: " + pass.error;
    // Two-channel rows are blended to one; one-channel rows are moved out as they are.
    pixels = pass.channels == 2 ? OverWhite(pass.pixels) : std::move(pass.pixels);
    return {};
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

} // namespace

PngFile ReadPng(const std::vector<std::uint8_t>& bytes) {
    PngFile file;
    // Chunk types are listed even when decoding then fails.
    file.chunks = PngChunkTypes(bytes);
    file.error = RunPass(bytes, PixelForm::Grey, file, file.grey.pixels);
    if (!file.ok()) {
        // A failed pass may have left partial rows; they are cleared so a failed file carries no
        // pixels.
        file.grey.pixels.clear();
        return file;
    }
    file.grey.width = file.width;
    file.grey.height = file.height;
    if (file.colourType == PNG_COLOR_TYPE_PALETTE)
        file.error = RunPass(bytes, PixelForm::PaletteIndex, file, file.paletteIndexes);
    return file;
}

PngFile ReadPng(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        PngFile file;
        file.error = "cannot read " + path.string();
        return file;
    }
    return ReadPng(*bytes);
}

std::vector<std::string> PngChunkTypes(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> types;
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return types;
    constexpr std::size_t kLengthAndType = 8;
    constexpr std::size_t kCrc = 4;
    std::size_t offset = kSignature.size();
    // Eight bytes must remain for a chunk's length and type; offset never passes the size, so the
    // subtraction cannot wrap.
    while (bytes.size() - offset >= kLengthAndType) {
        // Held in 64 bits so length + kCrc cannot wrap.
        const std::uint64_t length = BigEndian32(&bytes[offset]);
        const char* type = reinterpret_cast<const char*>(&bytes[offset + 4]);
        types.emplace_back(type, 4);
        // Stops after IEND, or when a chunk's data and CRC would run past the end; that chunk's
        // type is still listed.
        if (types.back() == "IEND" || length + kCrc > bytes.size() - offset - kLengthAndType)
            break;
        offset += kLengthAndType + length + kCrc;
    }
    return types;
}

// Takes the bytes by value and returns the edited copy. Other chunks stay valid, since each CRC
// covers only its own chunk's type and data.
std::vector<std::uint8_t> WithoutPngChunks(std::vector<std::uint8_t> bytes,
                                           const std::string& type) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return bytes;
    constexpr std::size_t kLengthAndType = 8;
    constexpr std::size_t kCrc = 4;
    std::size_t offset = kSignature.size();
    while (bytes.size() - offset >= kLengthAndType) {
        const std::uint64_t length = BigEndian32(&bytes[offset]);
        // A chunk that runs past the end stops the walk, leaving the tail as it is.
        if (length + kCrc > bytes.size() - offset - kLengthAndType)
            break;
        const std::size_t chunk = kLengthAndType + length + kCrc;
        const std::string found(reinterpret_cast<const char*>(&bytes[offset + 4]), 4);
        if (found == type) {
            // After an erase, offset already points at the next chunk, so it does not advance;
            // matching chunks after IEND are removed as well.
            bytes.erase(bytes.begin() + offset, bytes.begin() + offset + chunk);
        } else {
            offset += chunk;
        }
    }
    return bytes;
}

} // namespace imagereaders
