// libFuzzer target over the painting calls of the C interface. Input: a size id byte, a call
// byte, then little-endian module size, dpi, image type, fore and back colours. Every call must
// return the code its arguments call for, print at most a few lines, and leave either a whole
// readable picture or no file at all (no bytes, for a stream).
#include "Brackwell.h"

#include "RecordingStream.h"
#include "compat/metafile.h"
#include "support/PngReader.h"
#include "tilvane2/EncodeResult.h"
#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/RasterWriters.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Size ids run from 0 to 29, so the first input byte is taken modulo this count.
constexpr int kSizeIds = 30;
// Two single bytes and then five 4-byte words: 2 + 5 * 4 = 22.
constexpr std::size_t kHeaderBytes = 22;
// 2^18 = 262144 pixels.
constexpr std::int64_t kPixelBudget = std::int64_t{1} << 18; // for pictures that are made
constexpr std::int64_t kPngMaxSide = PNG_USER_WIDTH_MAX;
constexpr long kMostLinesPrinted = 5;

// These are the painting calls' plain answer codes. Code 8 (null result) is never expected,
// because every symbol used here was checked to exist.
constexpr std::int32_t kMade = 0;
constexpr std::int32_t kNotWritten = 10;
constexpr std::int32_t kNotMade = 11;

// The order must match data[1] % kCalls, and kCalls must equal the number of enumerators.
enum Call { kRasterFile, kVectorFile, kRasterStream, kVectorStream, kFailingStream, kMetafile };
constexpr int kCalls = 6;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "paint_fuzzer: %s\n", what.c_str());
    // Trapping rather than returning makes libFuzzer record the input as a crash.
    __builtin_trap();
}

void Require(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

struct Request {
    int sizeId = 0;
    Call call = kRasterFile;
    bool raster = true; // a raster call, or a vector one
    std::int32_t moduleSize = 0;
    std::int32_t dpi = 0;
    std::int32_t imageType = 0;
    std::uint32_t fore = 0;
    std::uint32_t back = 0;
};

std::uint32_t Word(const std::uint8_t* at) {
    // The top byte is shifted as an unsigned value so that bytes of 0x80 and above do not overflow
    // int. For example, bytes 01 02 03 04 give 0x04030201.
    return static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16) |
           static_cast<std::uint32_t>(at[3]) << 24;
}

// Needs at least kHeaderBytes of data.
Request RequestOf(const std::uint8_t* data) {
    Request r;
    r.sizeId = data[0] % kSizeIds;
    r.call = static_cast<Call>(data[1] % kCalls);
    // For a failing stream, the parity of the quotient chooses raster or vector. data[1] = 4 gives
    // call 4 with quotient 0, so raster; data[1] = 10 gives call 4 with quotient 1, so vector.
    r.raster = r.call == kRasterFile || r.call == kRasterStream ||
               (r.call == kFailingStream && (data[1] / kCalls) % 2 == 0);
    // Words with the top bit set become negative sizes, dpi and types, which exercises the refusal
    // paths.
    r.moduleSize = static_cast<std::int32_t>(Word(data + 2));
    r.dpi = static_cast<std::int32_t>(Word(data + 6));
    r.imageType = static_cast<std::int32_t>(Word(data + 10));
    r.fore = Word(data + 14);
    r.back = Word(data + 18);
    return r;
}

struct Symbol {
    DataMatrixResult result = nullptr;
    int rows = 0;
    int cols = 0;
};

// One symbol of each size, made once.
const std::array<Symbol, kSizeIds>& Symbols() {
    // The lambda runs once per process, and the results are kept for the process's whole life.
    static const std::array<Symbol, kSizeIds> symbols = [] {
        std::array<Symbol, kSizeIds> made{};
        for (int id = 0; id < kSizeIds; ++id) {
            Symbol& s = made[id];
            s.result = DataMatrixEncode2("1", static_cast<std::uint32_t>(id | 5 << 8));
            // Checks that the encoder kept the requested size id, so that Symbols()[id] has that
            // size.
            Require(s.result && DataMatrixResultGetSizeID(s.result) == id, "encode of size");
            void* found = nullptr;
            Require(s.result->QueryInterface(tilvane2::IID_I2DBitPattern, &found) == S_OK,
                    "pattern");
            auto* pattern = static_cast<tilvane2::I2DBitPattern*>(found);
            s.rows = pattern->GetRows();
            s.cols = pattern->GetCols();
            // Balances the reference that a successful QueryInterface hands out.
            pattern->Release();
        }
        return made;
    }();
    return symbols;
}

bool IsRasterType(std::int32_t type) {
    return type == 0 || type == 4;
}

bool IsVectorType(std::int32_t type) {
    return type >= 1 && type <= 3;
}

// Whether a raster picture with these sides is made (sizes at least 1).
bool RasterAccepted(std::int32_t type, std::int64_t width, std::int64_t height) {
    // PNG sides are bounded by libpng's user width limit.
    if (type == 0) {
        return width <= kPngMaxSide && height <= kPngMaxSide;
    }
    return tilvane2::BmpPictureFits(width, height);
}

// Module sizes of pictures that would be made beyond the budget are folded into it; sizes that
// are refused stay as they are.
void KeepWithinBudget(Request& r, const Symbol& s) {
    // Vector requests, non-raster types and module sizes below 1 are left untouched, so their
    // refusals or 1 x 1 pictures still get tested.
    if (!r.raster || !IsRasterType(r.imageType) || r.moduleSize < 1) {
        return;
    }
    const std::int64_t width = std::int64_t{s.cols} * r.moduleSize;
    const std::int64_t height = std::int64_t{s.rows} * r.moduleSize;
    if (RasterAccepted(r.imageType, width, height) && width * height > kPixelBudget) {
        std::int32_t largest = 1;
        // Finds the largest module size whose picture stays within the budget. For a 10 x 10
        // symbol, 100 * 51^2 = 260100 fits but 100 * 52^2 = 270400 does not, so largest is 51 and
        // the module size becomes 1 + m % 51, in 1..51.
        while (std::int64_t{s.cols} * s.rows * (largest + 1) * (largest + 1) <= kPixelBudget) {
            ++largest;
        }
        r.moduleSize = 1 + r.moduleSize % largest;
    }
}

// The expected outcome for a raster call, computed on the module size after KeepWithinBudget.
bool RasterMade(const Request& r, const Symbol& s) {
    if (!IsRasterType(r.imageType)) {
        return false;
    }
    if (r.moduleSize < 1) {
        return r.imageType == 4; // the 1 x 1 picture
    }
    return RasterAccepted(r.imageType, std::int64_t{s.cols} * r.moduleSize,
                          std::int64_t{s.rows} * r.moduleSize);
}

std::int32_t Step(const Request& r) {
    // The same snapped step serves as both module width and height.
    return tilvane2::SnapModuleSize(r.moduleSize, r.dpi);
}

// Used both for the vector calls and for the metafile call, which takes no imageType.
bool VectorFits(const Request& r, const Symbol& s) {
    return tilvane2::HasDeviceGrid(r.dpi) &&
           tilvane2::VectorExtentFits(s.cols, s.rows, Step(r), Step(r));
}

bool VectorMade(const Request& r, const Symbol& s) {
    return IsVectorType(r.imageType) && VectorFits(r, s);
}

// Decides which answer code and which output the checks expect.
bool PictureMade(const Request& r, const Symbol& s) {
    return r.raster ? RasterMade(r, s) : VectorMade(r, s);
}

// Standard output and error of one call, kept in a file while it runs.
class PrintedOutput {
public:
    PrintedOutput() : file_(std::tmpfile()) { Require(file_ != nullptr, "tmpfile"); }

    // Flushing before the redirect keeps earlier buffered text out of the count. Truncating and
    // rewinding leave the file holding only this call's output. The second flush counts text the
    // body left buffered. Only newline characters are counted, so a last line without one is not
    // counted.
    template <class Body> long LinesPrintedBy(Body body) {
        std::fflush(stdout);
        std::fflush(stderr);
        const int savedOut = dup(1);
        const int savedErr = dup(2);
        Require(ftruncate(fileno(file_), 0) == 0, "truncate");
        std::rewind(file_);
        dup2(fileno(file_), 1);
        dup2(fileno(file_), 2);
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut, 1);
        dup2(savedErr, 2);
        close(savedOut);
        close(savedErr);
        std::rewind(file_);
        long lines = 0;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            lines += c == '\n' ? 1 : 0;
        }
        return lines;
    }

private:
    // Created once, because the only instance is static, and never closed.
    std::FILE* file_;
};

// The caller keeps at + 4 within the string.
std::uint32_t Le32(const std::string& b, std::size_t at) {
    return Word(reinterpret_cast<const std::uint8_t*>(b.data() + at));
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CheckPng(const std::string& bytes, const Request& r, const Symbol& s) {
    const imagereaders::PngFile png =
        imagereaders::ReadPng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    Require(png.ok(), "PNG does not read: " + png.error);
    Require(png.width == s.cols * r.moduleSize && png.height == s.rows * r.moduleSize, "PNG size");
}

void CheckBmp(const std::string& bytes, const Request& r, const Symbol& s) {
    // The expected size matches BMP's 1 x 1 picture for module sizes below 1.
    const bool small = r.moduleSize < 1;
    const std::uint32_t width = small ? 1 : static_cast<std::uint32_t>(s.cols * r.moduleSize);
    const std::uint32_t height = small ? 1 : static_cast<std::uint32_t>(s.rows * r.moduleSize);
    // Rows are padded to a multiple of 4 bytes. A width of 10 gives 12, so a 10 x 10 picture must
    // be 1078 + 120 = 1198 bytes.
    const std::uint64_t rowSize = (width + 3u) / 4u * 4u;
    Require(bytes.size() == 1078 + rowSize * height, "BMP size");
    Require(bytes.compare(0, 2, "BM") == 0 && Le32(bytes, 2) == bytes.size(), "BMP file header");
    Require(Le32(bytes, 18) == width && Le32(bytes, 22) == height, "BMP picture size");
}

void CheckEmf(const std::string& bytes) {
    // The size check comes first, so the reads at offset 48 and at 20 bytes from the end stay
    // inside the string.
    Require(bytes.size() >= 108 && Le32(bytes, 0) == 1, "EMF header record");
    Require(Le32(bytes, 48) == bytes.size(), "EMF byte count");
    Require(Le32(bytes, bytes.size() - 20) == 14, "EMF end record");
}

void CheckWhole(const std::string& bytes, const Request& r, const Symbol& s) {
    if (r.raster) {
        // Only reached for pictures that were made, so a raster type here is 0 or 4.
        r.imageType == 0 ? CheckPng(bytes, r, s) : CheckBmp(bytes, r, s);
        return;
    }
    switch (r.imageType) {
    case 1:
        Require(bytes.compare(0, 5, "<?xml") == 0 && EndsWith(bytes, "</svg>\n"), "whole SVG");
        break;
    case 2:
        CheckEmf(bytes);
        break;
    // Type 3 (EPS), the only vector type left for a made picture.
    default:
        Require(bytes.compare(0, 23, "%!PS-Adobe-3.0 EPSF-3.0") == 0 &&
                    EndsWith(bytes, "\nshowpage\n"),
                "whole EPS");
        break;
    }
}

// A folder of this process for the pictures, removed when the process ends.
class PictureFolder {
public:
    PictureFolder() {
        // mkdtemp rewrites the XXXXXX in place, so the array must be writable.
        char name[] = "/tmp/paint_fuzzer.XXXXXX";
        Require(mkdtemp(name) != nullptr, "temporary folder");
        folder_ = name;
    }
    ~PictureFolder() {
        // Errors while removing are ignored, since the process is ending.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path Picture() const { return folder_ / "picture"; }

private:
    std::filesystem::path folder_;
};

// One path is shared by all inputs, and the folder is removed when static objects are destroyed at
// exit.
const std::filesystem::path& PicturePath() {
    static const PictureFolder folder;
    static const std::filesystem::path path = folder.Picture();
    return path;
}

void PaintFile(const Request& r, const Symbol& s, PrintedOutput& printed) {
    const std::string narrow = PicturePath().string();
    // Each byte becomes one UTF-16 unit, which is enough for an ASCII path.
    const std::u16string path(narrow.begin(), narrow.end());
    // -1 is not among the answer codes, so a body that never assigned would fail the check.
    std::int32_t code = -1;
    const long lines = printed.LinesPrintedBy([&] {
        code = r.call == kRasterFile
                   ? PaintDataMatrixImageRaster(s.result, path.c_str(), r.moduleSize, r.fore,
                                                r.back, r.imageType)
                   : PaintDataMatrixImageVector(s.result, path.c_str(), r.moduleSize, r.dpi, r.fore,
                                                r.back, r.imageType);
    });
    Require(lines <= kMostLinesPrinted, "printed " + std::to_string(lines) + " lines");
    const bool made = PictureMade(r, s);
    // Code 10 is never expected here, because the folder is writable.
    Require(code == (made ? kMade : kNotMade), "file call gave " + std::to_string(code));
    const bool exists = std::filesystem::exists(PicturePath());
    Require(exists == made, made ? "no file for a picture made" : "file left behind");
    if (made) {
        std::ifstream in(PicturePath(), std::ios::binary);
        CheckWhole({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, r, s);
        // Removed so that the next input starts with no file, which the exists check relies on.
        std::filesystem::remove(PicturePath());
    }
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string bytes;
    for (const std::string& piece : pieces) {
        bytes += piece;
    }
    return bytes;
}

// Into a caller's stream that takes every byte, or into one that fails every call.
void PaintStream(const Request& r, const Symbol& s, PrintedOutput& printed) {
    capitest::RecordingStream stream;
    stream.failing = r.call == kFailingStream;
    std::int32_t code = -1;
    const long lines = printed.LinesPrintedBy([&] {
        code = r.raster ? PaintDataMatrixImageRaster2(s.result, &stream, r.moduleSize, r.fore,
                                                      r.back, r.imageType)
                        : PaintDataMatrixImageVector2(s.result, &stream, r.moduleSize, r.dpi,
                                                      r.fore, r.back, r.imageType);
    });
    Require(lines <= kMostLinesPrinted, "printed " + std::to_string(lines) + " lines");
    const bool made = PictureMade(r, s);
    // A picture that cannot be made is answered with 11 even when the stream would fail too.
    const std::int32_t expected = !made ? kNotMade : stream.failing ? kNotWritten : kMade;
    Require(code == expected, "stream call gave " + std::to_string(code));
    const std::string bytes = Joined(stream.writes);
    if (code == kMade) {
        CheckWhole(bytes, r, s);
    } else {
        // A failing stream, or a picture refused before writing, must leave no bytes at all.
        Require(bytes.empty(), "bytes of a picture not made or not written");
    }
}

void PaintMetafile(const Request& r, const Symbol& s) {
    HENHMETAFILE metafile = PaintDataMatrixImageEMF(s.result, r.moduleSize, r.dpi, r.fore, r.back);
    // The metafile is checked only for being made or not, not for its contents.
    Require((metafile != nullptr) == VectorFits(r, s), "metafile made or not");
    if (metafile) {
        // With a null buffer, GetEnhMetaFileBits returns the size in bytes.
        Require(GetEnhMetaFileBits(metafile, 0, nullptr) > 0, "metafile bytes");
        DeleteEnhMetaFile(metafile);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shorter inputs cannot fill a request and are skipped.
    if (size < kHeaderBytes) {
        return 0;
    }
    // Static, so that one temporary file serves every input.
    static PrintedOutput printed;
    Request r = RequestOf(data);
    const Symbol& s = Symbols()[r.sizeId];
    // Applied before dispatch, so that the call and the expected answer see the same module size.
    KeepWithinBudget(r, s);
    switch (r.call) {
    case kRasterFile:
    case kVectorFile:
        PaintFile(r, s, printed);
        break;
    case kRasterStream:
    case kVectorStream:
    case kFailingStream:
        PaintStream(r, s, printed);
        break;
    case kMetafile:
        PaintMetafile(r, s);
        break;
    }
    return 0;
}
