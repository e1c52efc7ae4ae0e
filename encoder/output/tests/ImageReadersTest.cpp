// Checks the image-reading harness on files made by trusted writers (libpng, ImageMagick) and on
// hand-written SVG, EPS and EMF documents, so that it can be trusted with our own writers.
#include "support/ImageReaders.h"

#include "support/OracleCheck.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using imagereaders::GreyImage;
using Bytes = std::vector<std::uint8_t>;

// Grey values of the pictures built here; PackedRows treats any nonzero pixel as light, so only 0
// counts as dark.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;

// The text every test symbol encodes; MessageBytes turns it into bytes so that each decoder's
// output can be compared with it.
const std::string kMessage = "image readers";

// Encodes data at the size chosen by sizeWord and returns its modules; a failed encoding marks the
// test failed but still returns whatever matrix the encoding yields.
oracle::ModuleMatrix SymbolOf(const std::string& data, unsigned sizeWord) {
    const testsupport::Encoded encoded = testsupport::Encode(data, sizeWord);
    EXPECT_EQ(encoded.status, S_OK);
    return testsupport::ModulesOf(encoded.Pattern());
}

// Function-local static: the symbol of size id 30 is encoded once, on first call, and the same
// matrix is shared by every test after that.
const oracle::ModuleMatrix& Square() {
    static const oracle::ModuleMatrix symbol =
        SymbolOf(kMessage, testsupport::SizeWord(30, testsupport::kSelectorAscii));
    return symbol;
}

// Size id 27 is the 12 x 36 rectangle.
const oracle::ModuleMatrix& Rectangle() {
    // Encoded once on first call, like Square, and shared by all later callers.
    static const oracle::ModuleMatrix symbol =
        SymbolOf(kMessage, testsupport::SizeWord(27, testsupport::kSelectorAscii));
    return symbol;
}

// Modules are stored row by row, so a module sits at row * cols + col; in a matrix of 10 columns,
// row 2 column 3 is index 23.
bool IsDark(const oracle::ModuleMatrix& symbol, int row, int col) {
    return symbol.modules[static_cast<std::size_t>(row) * symbol.cols + col] != 0;
}

// The symbol as an image writer draws it: blocks of pixels, no quiet zone.
GreyImage PictureOf(const oracle::ModuleMatrix& symbol, int moduleWidth, int moduleHeight) {
    // Each pixel takes the module at (y / moduleHeight, x / moduleWidth), so every module becomes
    // a moduleWidth x moduleHeight block; with width 3, pixel x = 7 falls in column 2.
    GreyImage image;
    image.width = symbol.cols * moduleWidth;
    image.height = symbol.rows * moduleHeight;
    // Pixels are pushed row by row, giving exactly width * height of them in the order GreyImage
    // is indexed elsewhere.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(IsDark(symbol, y / moduleHeight, x / moduleWidth) ? kBlack
                                                                                     : kWhite);
    return image;
}

// Square modules: the same pixel count across and down.
GreyImage PictureOf(const oracle::ModuleMatrix& symbol, int pixelsPerModule) {
    return PictureOf(symbol, pixelsPerModule, pixelsPerModule);
}

::testing::AssertionResult SamePicture(const GreyImage& actual, const GreyImage& expected) {
    // Sizes are compared first: a size difference gives the clearer message, and equal sizes keep
    // std::mismatch from running past the end of expected.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure()
               << actual.width << " x " << actual.height << " pixels, expected " << expected.width
               << " x " << expected.height;
    // Finds the first pixel that differs, scanning in row order.
    const auto [a, e] =
        std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin());
    if (a != actual.pixels.end()) {
        // Turns the flat index back into (x, y): with width 10, index 23 is pixel (3, 2).
        const auto at = a - actual.pixels.begin();
        return ::testing::AssertionFailure()
               << "pixel (" << at % actual.width << ", " << at / actual.width << ") is " << int{*a}
               << ", expected " << int{*e};
    }
    return ::testing::AssertionSuccess();
}

// The expected payload, compared byte for byte with what the decoders return.
Bytes MessageBytes() {
    return Bytes(kMessage.begin(), kMessage.end());
}

// Tells a decoder the symbol's size in modules, rows first, so it need not guess it.
oracle::ModuleGrid GridOf(const oracle::ModuleMatrix& symbol) {
    return {symbol.rows, symbol.cols};
}

::testing::AssertionResult BothDecode(const GreyImage& image, oracle::ModuleGrid grid) {
    // zxing is tried first and its failure is returned as it is, so libdmtx runs only after zxing
    // has read the message; the failure text names the reader that failed.
    if (auto z = testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(image, grid),
                                        MessageBytes());
        !z)
        return z;
    // With zxing passed, the libdmtx result decides the outcome.
    return testsupport::DecodedAs("libdmtx", oracle::decodeImageWithDmtx(image, grid),
                                  MessageBytes());
}

::testing::AssertionResult BothDecode(const GreyImage& image, const oracle::ModuleMatrix& symbol) {
    // Hands the decoders the symbol's exact rows and columns.
    return BothDecode(image, GridOf(symbol));
}

// Row y of the source ends up as row height - 1 - y; with height 4, row 0 becomes row 3 and row 3
// becomes row 0.
GreyImage FlippedTopToBottom(const GreyImage& image) {
    // The copy gives flipped the right size and dimensions before copy_n overwrites its rows one
    // at a time.
    GreyImage flipped = image;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                    image.width,
                    flipped.pixels.begin() +
                        static_cast<std::ptrdiff_t>(image.height - 1 - y) * image.width);
    return flipped;
}

// ---- the command runner ---------------------------------------------------------------------

TEST(RunCommand, PassesArgumentsAsTheyAreWithoutAShell) {
    // Shell metacharacters, quotes, a command substitution and a glob: a runner that went through
    // a shell would expand or split them, and the output would differ.
    const std::string tricky = "two words; $(touch x) 'quoted' \"double\" `tick` *";
    // printf repeats its format for each argument, so the two arguments give two lines; the empty
    // string checks that an empty argument reaches the program as its own argument.
    const auto run = imagereaders::RunCommand({"/usr/bin/printf", "[%s]\\n", tricky, ""});
    EXPECT_TRUE(run.ok()) << run.errors;
    EXPECT_EQ(run.output, "[" + tricky + "]\n[]\n");
}

TEST(RunCommand, ReportsExitCodeAndBothStreamsInFull) {
    // More than a pipe holds, on standard error first: a runner that reads standard output to
    // its end before it looks at standard error never returns.
    const auto run = imagereaders::RunCommand(
        {"/bin/sh", "-c", "head -c 200000 /dev/zero >&2; head -c 300000 /dev/zero; exit 3"});
    // The child's exit status is reported as it is, and a nonzero status makes ok() false.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_FALSE(run.ok());
    // Both streams must arrive whole: 300000 bytes of output and 200000 of errors, none cut short.
    EXPECT_EQ(run.output.size(), 300000u);
    EXPECT_EQ(run.errors.size(), 200000u);
}

TEST(RunCommand, GivesTheChildAnEmptyStandardInput) {
    // wc -c prints the number of bytes it read from standard input, so 0 shows that the child got
    // an input that was empty and ended.
    const auto run = imagereaders::RunCommand({"/usr/bin/wc", "-c"});
    EXPECT_TRUE(run.ok());
    EXPECT_EQ(std::stoi(run.output), 0);
}

TEST(RunCommand, FailsCleanlyWhenTheProgramCannotStart) {
    // An empty argument list, a path that does not exist, and a bare name that would need a PATH
    // search; each must give exit code -1 and a message in errors.
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{}, {"/nonexistent/program"}, {"convert"} /* no PATH */}) {
        const auto run = imagereaders::RunCommand(argv);
        EXPECT_EQ(run.exitCode, -1);
        EXPECT_FALSE(run.errors.empty());
    }
}

TEST(TempDir, IsEmptyAndGoesWithEverythingInIt) {
    std::filesystem::path kept;
    {
        // Scoped so that the destructor runs before the check at the end.
        const imagereaders::TempDir dir;
        // The path is copied out so it can still be checked once dir is gone.
        kept = dir.path();
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        // Built with an explicit length of 3 so the embedded zero byte is written too, giving a
        // three-byte file.
        ASSERT_TRUE(imagereaders::WriteFileBytes(dir.File("a.bin"), std::string("\0\1\2", 3)));
        // A subdirectory holding a file shows that removal takes nested contents, not only
        // top-level files.
        std::filesystem::create_directory(dir.File("sub"));
        ASSERT_TRUE(imagereaders::WriteFileBytes(dir.File("sub") / "b.txt", "b"));
        EXPECT_EQ(imagereaders::ReadFileBytes(dir.File("a.bin")), (Bytes{0, 1, 2}));
    }
    // After the scope ends, the directory and everything in it must be gone.
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// ---- decoding pictures ----------------------------------------------------------------------

struct PictureCase {
    // Appended to the test name by the instantiation's naming lambda.
    const char* name;
    // A function rather than a matrix, so the symbol is encoded only when a test calls it and not
    // while the parameter list is built.
    const oracle::ModuleMatrix& (*symbol)();
    // Pixels per module across and down; unequal values give stretched modules.
    int moduleWidth, moduleHeight;
};

// Builds each case's picture from its symbol and module size, with no quiet zone.
class DecodeImage : public ::testing::TestWithParam<PictureCase> {
protected:
    // Calls the case's symbol function, which returns the shared static matrix.
    const oracle::ModuleMatrix& Symbol() const { return GetParam().symbol(); }
    // A fresh picture on each call; the tests change their own copies only.
    GreyImage Picture() const {
        return PictureOf(Symbol(), GetParam().moduleWidth, GetParam().moduleHeight);
    }
};

TEST_P(DecodeImage, ReadsAPictureWithoutQuietZone) {
    // Decoded first with the symbol's exact grid.
    const GreyImage image = Picture();
    EXPECT_TRUE(BothDecode(image, Symbol()));
    // Square modules need no grid, or only the column count.
    if (GetParam().moduleWidth == GetParam().moduleHeight) {
        // An empty grid gives the decoders no size at all.
        EXPECT_TRUE(BothDecode(image, oracle::ModuleGrid{}));
        // libdmtx is also tried with only the column count.
        EXPECT_TRUE(testsupport::DecodedAs(
            "libdmtx", oracle::decodeImageWithDmtx(image, Symbol().cols), MessageBytes()));
    }
}

// A symbol read upside down is the mirror image of one rotated by a half turn; a picture
// written bottom row first must not pass.
TEST_P(DecodeImage, RefusesThePictureFlippedTopToBottom) {
    // Flipping only the row order mirrors the symbol; both decoders must refuse it even when given
    // the right grid.
    const GreyImage flipped = FlippedTopToBottom(Picture());
    EXPECT_FALSE(oracle::decodeImageWithZxing(flipped, GridOf(Symbol())).ok);
    EXPECT_FALSE(oracle::decodeImageWithDmtx(flipped, GridOf(Symbol())).ok);
}

// Module sizes from 1 to 40 pixels on both symbols, plus stretched modules (2 x 5 and 9 x 1) that
// only the grid path is asked to read.
INSTANTIATE_TEST_SUITE_P(ModuleSizes, DecodeImage,
                         ::testing::Values(PictureCase{"square_1px", Square, 1, 1},
                                           PictureCase{"square_3px", Square, 3, 3},
                                           PictureCase{"square_40px", Square, 40, 40},
                                           PictureCase{"square_2x5px", Square, 2, 5},
                                           PictureCase{"rectangle_2px", Rectangle, 2, 2},
                                           PictureCase{"rectangle_25px", Rectangle, 25, 25},
                                           PictureCase{"rectangle_9x1px", Rectangle, 9, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each bad picture must be refused by both decoders with a message, rather than read.
TEST(DecodeImageInput, RefusesPicturesThatAreNotWhole) {
    // One pixel short of width * height.
    GreyImage wrongCount = PictureOf(Square(), 2);
    wrongCount.pixels.pop_back();
    // Negative dimensions whose product still matches the pixel count.
    GreyImage negative = PictureOf(Square(), 2);
    negative.width = -negative.width;
    negative.height = -negative.height;
    // One column past kMaxImageSide, with a matching pixel count, so only the size limit can
    // refuse it.
    GreyImage tooWide;
    tooWide.width = oracle::kMaxImageSide + 1;
    tooWide.height = 1;
    tooWide.pixels.assign(static_cast<std::size_t>(tooWide.width), kWhite);
    // GreyImage{} adds the empty picture to the three damaged ones.
    for (const GreyImage& image : {GreyImage{}, wrongCount, negative, tooWide}) {
        // zxing is called without a grid and libdmtx with a 10 x 10 one; both must fail.
        const oracle::Decoded z = oracle::decodeImageWithZxing(image);
        const oracle::Decoded d = oracle::decodeImageWithDmtx(image, {10, 10});
        EXPECT_FALSE(z.ok);
        EXPECT_FALSE(z.error.empty());
        EXPECT_FALSE(d.ok);
        EXPECT_FALSE(d.error.empty());
    }
}

TEST(DecodeImageInput, FindsNothingInABlankPicture) {
    // The symbol's picture turned all white, so size and format are valid but there is nothing to
    // find.
    GreyImage blank = PictureOf(Square(), 3);
    std::fill(blank.pixels.begin(), blank.pixels.end(), kWhite);
    EXPECT_FALSE(oracle::decodeImageWithZxing(blank).ok);
    EXPECT_FALSE(oracle::decodeImageWithDmtx(blank, GridOf(Square())).ok);
}

TEST(SampleModules, GivesBackTheMatrixOfAPicture) {
    // 1, 2 and 7 pixels per module; 7 checks that sampling finds block centres away from small
    // multiples.
    for (int pixels : {1, 2, 7}) {
        const GreyImage image = PictureOf(Rectangle(), pixels);
        const oracle::ModuleMatrix sampled =
            imagereaders::SampleModules(image, Rectangle().rows, Rectangle().cols);
        EXPECT_EQ(sampled.rows, Rectangle().rows);
        EXPECT_EQ(sampled.cols, Rectangle().cols);
        EXPECT_EQ(sampled.modules, Rectangle().modules) << pixels << " pixels a module";
    }
    // An empty picture and a request for zero rows both give an empty matrix rather than a
    // failure.
    EXPECT_TRUE(imagereaders::SampleModules(GreyImage{}, 10, 10).modules.empty());
    EXPECT_TRUE(imagereaders::SampleModules(PictureOf(Square(), 1), 0, 10).modules.empty());
}

// ---- PNG: files written by libpng ------------------------------------------------------------

struct PngLayout {
    // Used as the test name suffix.
    const char* name;
    // One of libpng's PNG_COLOR_TYPE_ constants.
    int colourType;
    // Bits per sample: 1, 4, 8 or 16 in the cases below.
    int bitDepth;
    // PNG_INTERLACE_NONE or PNG_INTERLACE_ADAM7.
    int interlace;
};

// One sample of a light or dark pixel in a layout, at the layout's bit depth. Light pixels of the
// layouts with alpha are transparent black, so that only laying them over white makes them light.
std::vector<unsigned> SamplesOf(const PngLayout& layout, bool light) {
    // The largest sample at the bit depth: 1 for 1 bit, 255 for 8, 65535 for 16.
    const unsigned top = (1u << layout.bitDepth) - 1;
    // Light is the largest value and dark is 0, for the grey and RGB layouts.
    const unsigned grey = light ? top : 0;
    switch (layout.colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return {grey};
    case PNG_COLOR_TYPE_RGB:
        return {grey, grey, grey};
    // Grey 0 in both cases; alpha top makes dark pixels opaque black and alpha 0 leaves light ones
    // transparent.
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return {0, light ? 0 : top};
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return {0, 0, 0, light ? 0 : top};
    default: // palette: light is index 0 (white), which reads black if taken for grey
        return {light ? 0u : 1u};
    }
}

// Rows packed as PNG stores them, most significant bits first.
std::vector<Bytes> PackedRows(const GreyImage& image, const PngLayout& layout) {
    // One packed byte row per image row.
    std::vector<Bytes> rows;
    for (int y = 0; y < image.height; ++y) {
        // Each row starts on a fresh byte, as PNG rows do; bits counts the bits already used in
        // this row.
        Bytes row;
        int bits = 0;
        for (int x = 0; x < image.width; ++x) {
            // Any nonzero grey counts as light.
            const bool light = image.pixels[static_cast<std::size_t>(y) * image.width + x] != 0;
            for (unsigned sample : SamplesOf(layout, light)) {
                // 16-bit samples are written whole, high byte first, and never share a byte.
                if (layout.bitDepth == 16) {
                    row.push_back(static_cast<std::uint8_t>(sample >> 8));
                    row.push_back(static_cast<std::uint8_t>(sample));
                    continue;
                }
                // A new byte is started only when the previous one is full.
                if (bits % 8 == 0)
                    row.push_back(0);
                // Puts the sample in the highest free bits: at depth 1 the fourth sample (bits =
                // 3) shifts by 4; at depth 4 the second (bits = 4) shifts by 0.
                row.back() |= static_cast<std::uint8_t>(sample << (8 - layout.bitDepth - bits % 8));
                bits += layout.bitDepth;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Optional chunks for WritePng; a null time writes no tIME chunk.
struct PngExtras {
    std::vector<imagereaders::PngText> texts;
    const imagereaders::PngTime* time = nullptr;
};

// libpng's write callback: the io pointer is the job's out buffer set in RunLibpngWriter, and
// every piece libpng writes is appended to it in order.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// What libpng's writer is handed; kept out of the frame that libpng may jump back to.
struct PngWriteJob {
    // References: the job must not outlive the image and layout it was given.
    const GreyImage& image;
    const PngLayout& layout;
    // Owns the packed rows; rowPointers points into them, so rows must not change once the
    // pointers are taken.
    std::vector<Bytes> rows;
    std::vector<png_bytep> rowPointers;
    // Entries hold pointers into the caller's PngExtras strings, which must outlive the write.
    std::vector<png_text> texts;
    // Set only when a time was asked for.
    std::optional<png_time> time;
    // Collects the finished file through AppendToBytes.
    Bytes out;
};

// On any libpng error control longjmps back to the setjmp and the function returns false; the job
// lives in the caller's frame, so its contents are not left in a frame that was jumped out of.
bool RunLibpngWriter(png_structp png, png_infop info, PngWriteJob& job) {
    // Index 0 is white and index 1 black, matching the indexes SamplesOf gives for palette
    // layouts.
    static const png_color kPalette[2] = {{255, 255, 255}, {0, 0, 0}};
    if (setjmp(png_jmpbuf(png)))
        return false;
    // No flush callback is needed as the output is a byte vector.
    png_set_write_fn(png, &job.out, AppendToBytes, nullptr);
    // Width, height, depth, colour type and interlace come from the job; compression and filtering
    // stay at their defaults.
    png_set_IHDR(png, info, job.image.width, job.image.height, job.layout.bitDepth,
                 job.layout.colourType, job.layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette layouts need a PLTE chunk before the image data.
    if (job.layout.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, kPalette, 2);
    if (job.time)
        png_set_tIME(png, info, &*job.time);
    if (!job.texts.empty())
        png_set_text(png, info, job.texts.data(), static_cast<int>(job.texts.size()));
    // Writes the signature and every chunk set so far, ahead of the image data.
    png_write_info(png, info);
    // Makes png_write_image write every Adam7 pass from the full rows; for non-interlaced files
    // there is one pass.
    png_set_interlace_handling(png);
    // rowPointers holds one entry per image row, in order.
    png_write_image(png, job.rowPointers.data());
    // Writes IEND to finish the file.
    png_write_end(png, info);
    return true;
}

// libpng's writer, for files the reader has to read as libpng meant them.
Bytes WritePng(const GreyImage& image, const PngLayout& layout, const PngExtras& extras = {}) {
    // Rows are packed before any pointer into them is taken.
    PngWriteJob job{image, layout, PackedRows(image, layout), {}, {}, {}, {}};
    // Rows is not resized after this, so the pointers stay valid until the write ends.
    for (Bytes& row : job.rows)
        job.rowPointers.push_back(row.data());
    for (const imagereaders::PngText& text : extras.texts) {
        // Zeroed first so the fields not set here hold no stray values.
        png_text entry{};
        entry.compression = PNG_TEXT_COMPRESSION_NONE;
        // png_text takes non-const char pointers; the strings belong to extras.
        entry.key = const_cast<char*>(text.keyword.c_str());
        entry.text = const_cast<char*>(text.text.c_str());
        job.texts.push_back(entry);
    }
    // The caller's time is narrowed into png_time: a 16-bit year and single bytes for the rest.
    if (extras.time)
        job.time = png_time{static_cast<png_uint_16>(extras.time->year),
                            static_cast<png_byte>(extras.time->month),
                            static_cast<png_byte>(extras.time->day),
                            static_cast<png_byte>(extras.time->hour),
                            static_cast<png_byte>(extras.time->minute),
                            static_cast<png_byte>(extras.time->second)};
    // With no error handlers given, libpng's errors longjmp to the setjmp in RunLibpngWriter.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // If either struct could not be created the writer is not run and the result is false.
    const bool written = png && info && RunLibpngWriter(png, info, job);
    // Frees whatever was created, after a failed write as well as a good one.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written) << "libpng could not write the test file";
    // An empty byte vector when writing failed, alongside the recorded test failure.
    return written ? job.out : Bytes{};
}

class PngLayouts : public ::testing::TestWithParam<PngLayout> {};

// Writes the picture with libpng in the case's layout and reads it back.
TEST_P(PngLayouts, ReadAsTheirGreyPicture) {
    const PngLayout& layout = GetParam();
    // 3 pixels per module, so 1- and 4-bit rows end in part-filled bytes whenever the width is not
    // a multiple of the samples a byte holds.
    const GreyImage picture = PictureOf(Square(), 3);
    const imagereaders::PngFile png = imagereaders::ReadPng(WritePng(picture, layout));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, picture.width);
    EXPECT_EQ(png.height, picture.height);
    // The reader must report the header as written, not the grey form it converts to.
    EXPECT_EQ(png.bitDepth, layout.bitDepth);
    EXPECT_EQ(png.colourType, layout.colourType);
    EXPECT_EQ(png.interlace, layout.interlace);
    // Alpha layouts only come out right if transparent pixels are laid over white, and palette
    // layouts only if indexes are looked up rather than read as grey.
    EXPECT_TRUE(SamePicture(png.grey, picture));
    // Layouts without a palette must report neither a palette nor indexes.
    if (layout.colourType != PNG_COLOR_TYPE_PALETTE) {
        EXPECT_TRUE(png.palette.empty());
        EXPECT_TRUE(png.paletteIndexes.empty());
        return;
    }
    EXPECT_EQ(png.palette, (std::vector<imagereaders::PngColour>{{255, 255, 255}, {0, 0, 0}}));
    // The expected indexes: white pixels are 0 and black ones 1, as in WritePng's palette.
    Bytes indexes;
    for (std::uint8_t pixel : picture.pixels)
        indexes.push_back(pixel == kWhite ? 0 : 1);
    EXPECT_EQ(png.paletteIndexes, indexes);
}

// All five colour types, bit depths 1, 4, 8 and 16, and both interlace methods.
INSTANTIATE_TEST_SUITE_P(
    AllColourTypes, PngLayouts,
    ::testing::Values(PngLayout{"grey1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE},
                      PngLayout{"grey8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
                      PngLayout{"grey16_adam7", PNG_COLOR_TYPE_GRAY, 16, PNG_INTERLACE_ADAM7},
                      PngLayout{"rgb8", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
                      PngLayout{"rgb16", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE},
                      PngLayout{"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE},
                      PngLayout{"rgba8_adam7", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
                      PngLayout{"palette1", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_NONE},
                      PngLayout{"palette4_adam7", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_ADAM7},
                      PngLayout{"palette8", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

// The 8-bit palette layout, for tests that need just one layout.
const PngLayout kIndexed8{"palette8", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE};

TEST(ReadPng, ReportsChunksTextsAndTimeOfAFile) {
    // Year, month, day, hour, minute and second, in PngTime's field order.
    const imagereaders::PngTime time{2024, 2, 29, 23, 59, 58};
    // The second text has a comma and punctuation in it, which must come back unchanged.
    const std::vector<imagereaders::PngText> texts{{"Title", "A symbol"},
                                                   {"Author", "Someone, http://example.org/"}};
    const imagereaders::TempDir dir;
    const auto path = dir.File("symbol.png");
    // Extras with both texts and the time.
    const Bytes bytes = WritePng(PictureOf(Square(), 2), kIndexed8, {texts, &time});
    ASSERT_TRUE(imagereaders::WriteFileBytes(path, bytes));

    // Reads through the path overload, unlike the layout tests, which read bytes.
    const imagereaders::PngFile png = imagereaders::ReadPng(path);
    ASSERT_TRUE(png.ok()) << png.error;
    // libpng writes tIME and the texts between PLTE and the image data.
    EXPECT_EQ(png.chunks,
              (std::vector<std::string>{"IHDR", "PLTE", "tIME", "tEXt", "tEXt", "IDAT", "IEND"}));
    // Texts come back in the order they were written.
    EXPECT_EQ(png.texts, texts);
    ASSERT_TRUE(png.time.has_value());
    EXPECT_EQ(*png.time, time);
    // The grey picture from a palette file must still decode.
    EXPECT_TRUE(BothDecode(png.grey, Square()));
}

// A chunk with a 4-byte big-endian length, its type and data, then 4 placeholder bytes in place of
// a CRC; for data "xyz" the length bytes are 0, 0, 0, 3.
std::string ChunkOf(const std::string& type, const std::string& data) {
    std::string chunk;
    for (int shift : {24, 16, 8, 0})
        chunk += static_cast<char>(data.size() >> shift & 0xFF);
    return chunk + type + data + "CRC!"; // the walk does not look at the CRC
}

// Text as bytes, for the byte overloads of the readers.
Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(PngChunkTypes, WalksToIendAndStopsAtATruncatedChunk) {
    // The 8-byte PNG signature, built with its length given.
    const std::string signature("\x89PNG\r\n\x1A\n", 8);
    // IHDR, a chunk of an unknown type, and IDAT; the walk must list unknown types as well.
    const std::string head = signature + ChunkOf("IHDR", std::string(13, 'h')) +
                             ChunkOf("abCd", "") + ChunkOf("IDAT", "xyz");
    // The walk stops at IEND and ignores the bytes after it.
    EXPECT_EQ(imagereaders::PngChunkTypes(BytesOf(head + ChunkOf("IEND", "") + "trailing")),
              (std::vector<std::string>{"IHDR", "abCd", "IDAT", "IEND"}));
    // The tEXt chunk declares 100 data bytes but only 50 bytes of the whole chunk are present; its
    // type is still listed, then the walk stops.
    const std::string cut = ChunkOf("tEXt", std::string(100, 't')).substr(0, 50);
    EXPECT_EQ(imagereaders::PngChunkTypes(BytesOf(head + cut)),
              (std::vector<std::string>{"IHDR", "abCd", "IDAT", "tEXt"}));
    // Three bytes cannot hold a chunk length, so nothing more is listed.
    EXPECT_EQ(imagereaders::PngChunkTypes(BytesOf(head + "\0\0\0")),
              (std::vector<std::string>{"IHDR", "abCd", "IDAT"}));
    // Without the PNG signature nothing is listed at all.
    EXPECT_TRUE(imagereaders::PngChunkTypes(BytesOf("GIF89a" + head)).empty());
    EXPECT_TRUE(imagereaders::PngChunkTypes(Bytes{}).empty());
}

// Offset of the first byte of the first IDAT's data.
std::size_t FirstImageData(const Bytes& png) {
    // The first occurrence of the four letters is taken as the IDAT type field; the file must
    // contain one.
    const std::string text(png.begin(), png.end());
    return text.find("IDAT") + 4;
}

TEST(ReadPng, RefusesDamagedFilesAsPngcheckDoes) {
    const Bytes good = WritePng(PictureOf(Square(), 2), kIndexed8);
    Bytes badCrc = good;
    // Changes a byte of the image data so that the chunk's CRC no longer matches it.
    badCrc[FirstImageData(good) + 2] ^= 0x55;
    // Half of the file: the data ends part way through and there is no IEND.
    const Bytes truncated(good.begin(),
                          good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    // Only the signature, with no chunks.
    const Bytes signatureOnly(good.begin(), good.begin() + 8);
    Bytes hugeWidth = good; // IHDR width 0x7FFFFFFF; the IHDR CRC no longer fits either
    // Offset 16 is past the 8-byte signature and IHDR's 4-byte length and 4-byte type, so bytes 16
    // to 19 are the width, high byte first.
    hugeWidth[16] = 0x7F;
    hugeWidth[17] = hugeWidth[18] = hugeWidth[19] = 0xFF;

    const imagereaders::TempDir dir;
    // Writes a test file into dir and returns its path, recording a failure if the write fails.
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        const auto path = dir.File(name);
        EXPECT_TRUE(imagereaders::WriteFileBytes(path, bytes));
        return path;
    };
    // The undamaged file must pass pngcheck and show IDAT in its listing, so the failures below
    // come from the damage.
    const auto goodCheck = imagereaders::RunPngcheck(write("good.png", good));
    EXPECT_TRUE(goodCheck.ok()) << goodCheck.output << goodCheck.errors;
    EXPECT_NE(goodCheck.output.find("IDAT"), std::string::npos) << goodCheck.output;

    const std::vector<std::pair<const char*, Bytes>> damaged{
        {"empty", {}},
        {"garbage", BytesOf("this is not a picture")},
        {"signature_only", signatureOnly},
        {"truncated", truncated},
        {"bad_crc", badCrc},
        {"huge_width", hugeWidth}};
    // Each damaged file must be refused by ReadPng with no pixels and must fail pngcheck as well.
    for (const auto& [name, bytes] : damaged) {
        const imagereaders::PngFile png = imagereaders::ReadPng(bytes);
        EXPECT_FALSE(png.ok()) << name;
        EXPECT_TRUE(png.grey.pixels.empty()) << name;
        const auto check = imagereaders::RunPngcheck(write(std::string(name) + ".png", bytes));
        EXPECT_FALSE(check.ok()) << name << ": " << check.output;
    }
}

// ---- BMP and PGM through ImageMagick ---------------------------------------------------------

std::string PgmOf(const GreyImage& image) {
    // A binary greymap: P5, a comment line, width and height, maximum value 255, then one byte per
    // pixel row by row.
    std::ostringstream header;
    header << "P5\n# made by the test\n" << image.width << ' ' << image.height << "\n255\n";
    // Pixels go in as raw bytes, in the same row order as GreyImage.
    return header.str() + std::string(image.pixels.begin(), image.pixels.end());
}

TEST(ReadWithImageMagick, ReadsPgmAndTheIndexedBmpItMakesOfIt) {
    // 3 pixels per module on the rectangle, so width and height differ.
    const GreyImage picture = PictureOf(Rectangle(), 3);
    const imagereaders::TempDir dir;
    const auto pgm = dir.File("symbol.pgm");
    const auto bmp = dir.File("symbol.bmp");
    ASSERT_TRUE(imagereaders::WriteFileBytes(pgm, PgmOf(picture)));
    // ImageMagick turns the PGM into an indexed BMP in the BMP3 format, so the reader gets a
    // palette file it did not write itself.
    const auto made = imagereaders::RunCommand(
        {"/usr/bin/convert", pgm.string(), "-type", "Palette", "BMP3:" + bmp.string()});
    ASSERT_TRUE(made.ok()) << made.errors;

    // Both files must give back the original picture pixel for pixel.
    for (const auto& path : {pgm, bmp}) {
        const imagereaders::Picture read = imagereaders::ReadWithImageMagick(path);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_TRUE(SamePicture(read.image, picture)) << path;
    }
    EXPECT_TRUE(BothDecode(imagereaders::ReadWithImageMagick(bmp).image, Rectangle()));
}

// ---- SVG, EPS and EMF ------------------------------------------------------------------------

// Like the vector writers: a background rectangle, then one rectangle per dark module.
std::string SvgOf(const oracle::ModuleMatrix& symbol, double moduleMm) {
    // Sizes are in millimetres with y downward: with 0.5 mm modules, the module in row 2 column 3
    // is drawn at x 1.5mm, y 1mm.
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<svg width=\"" << symbol.cols * moduleMm << "mm\" height=\"" << symbol.rows * moduleMm
        << "mm\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\">\n"
        << "<rect x=\"0mm\" y=\"0mm\" width=\"" << symbol.cols * moduleMm << "mm\" height=\""
        << symbol.rows * moduleMm << "mm\" style=\"fill:#ffffff;\" />\n";
    // Dark modules only, drawn over the white background rectangle.
    for (int r = 0; r < symbol.rows; ++r) {
        for (int c = 0; c < symbol.cols; ++c) {
            if (IsDark(symbol, r, c))
                svg << "<rect x=\"" << c * moduleMm << "mm\" y=\"" << r * moduleMm
                    << "mm\" width=\"" << moduleMm << "mm\" height=\"" << moduleMm
                    << "mm\" style=\"fill:#000000;\" />\n";
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

// In points, y upward from the bottom-left corner.
std::string EpsOf(const oracle::ModuleMatrix& symbol, int modulePoints) {
    // The picture's size in points, which is also the bounding box.
    const int width = symbol.cols * modulePoints;
    const int height = symbol.rows * modulePoints;
    std::ostringstream eps;
    // The bounding box covers the whole symbol; it is filled white, then black is set for the
    // modules.
    eps << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " << width << ' ' << height
        << "\n%%EndComments\n1 1 1 setrgbcolor 0 0 " << width << ' ' << height
        << " rectfill\n0 0 0 setrgbcolor\n";
    for (int r = 0; r < symbol.rows; ++r) {
        for (int c = 0; c < symbol.cols; ++c) {
            // PostScript y grows upward, so row r's lower edge is height - (r + 1) * modulePoints:
            // with 4-point modules and a height of 48, row 0 sits from y 44 to 48.
            if (IsDark(symbol, r, c))
                eps << c * modulePoints << ' ' << height - (r + 1) * modulePoints << ' '
                    << modulePoints << ' ' << modulePoints << " rectfill\n";
        }
    }
    eps << "showpage\n";
    return eps.str();
}

struct VectorCase {
    // Used as the test name suffix.
    const char* name;
    // Resolution passed to the renderer.
    double dpi;
    int pixelsPerModule; // when the rendering lands on whole pixels, else 0
};

class SvgRendering : public ::testing::TestWithParam<VectorCase> {};

// A module of 0.5 mm; 254 dpi makes it 5 pixels.
TEST_P(SvgRendering, GivesAPictureThatDecodes) {
    // The SVG file of the square symbol, with 0.5 mm modules, rendered at the case's resolution.
    const imagereaders::TempDir dir;
    const auto path = dir.File("symbol.svg");
    ASSERT_TRUE(imagereaders::WriteFileBytes(path, SvgOf(Square(), 0.5)));
    const imagereaders::Picture rendered = imagereaders::RenderSvg(path, GetParam().dpi);
    ASSERT_TRUE(rendered.ok()) << rendered.error;
    // An exact pixel match is asked for only when modules land on whole pixels; otherwise decoding
    // is the only check.
    if (GetParam().pixelsPerModule > 0) {
        EXPECT_TRUE(SamePicture(rendered.image, PictureOf(Square(), GetParam().pixelsPerModule)));
    }
    EXPECT_TRUE(BothDecode(rendered.image, Square()));
}

// At 300 dpi a 0.5 mm module is 0.5 / 25.4 * 300, about 5.9 pixels, so module edges fall between
// pixels.
INSTANTIATE_TEST_SUITE_P(Resolutions, SvgRendering,
                         ::testing::Values(VectorCase{"whole_pixels", 254, 5},
                                           VectorCase{"fractional_pixels", 300, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class EpsRendering : public ::testing::TestWithParam<VectorCase> {};

// A module of 4 points; 144 dpi makes it 8 pixels.
TEST_P(EpsRendering, GivesAPictureThatDecodes) {
    // The EPS file of the rectangle, with 4-point modules, rendered at the case's resolution.
    const imagereaders::TempDir dir;
    const auto path = dir.File("symbol.eps");
    ASSERT_TRUE(imagereaders::WriteFileBytes(path, EpsOf(Rectangle(), 4)));
    const imagereaders::Picture rendered = imagereaders::RenderEps(path, GetParam().dpi);
    ASSERT_TRUE(rendered.ok()) << rendered.error;
    // Exact pixels only when a module is a whole number of pixels.
    if (GetParam().pixelsPerModule > 0) {
        EXPECT_TRUE(
            SamePicture(rendered.image, PictureOf(Rectangle(), GetParam().pixelsPerModule)));
    }
    EXPECT_TRUE(BothDecode(rendered.image, Rectangle()));
}

// At 100 dpi a 4-point module is 4 / 72 * 100, about 5.56 pixels, so edges fall between pixels.
INSTANTIATE_TEST_SUITE_P(Resolutions, EpsRendering,
                         ::testing::Values(VectorCase{"whole_pixels", 144, 8},
                                           VectorCase{"fractional_pixels", 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- EMF: a hand-assembled metafile ----------------------------------------------------------

class EmfRecords {
public:
    // A record is its type, its size in bytes, then its fields, each as a little-endian 32-bit
    // word; three fields give a size of 8 + 12 = 20.
    void Add(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
        Put(bytes_, type);
        Put(bytes_, static_cast<std::int32_t>(8 + 4 * fields.size()));
        for (std::int32_t field : fields)
            Put(bytes_, field);
        ++count_;
    }
    // The header record in front of the records, then the end-of-file record.
    std::string File(std::int32_t widthPixels, std::int32_t heightPixels) {
        // File adds the end-of-file record itself, so it must be called once, after every other
        // Add.
        constexpr std::uint32_t kEof = 14;
        // Added before the header is built, so the file size and record count below include it.
        Add(kEof, {0, 16, 20});
        std::string header;
        // The header record's type and size lead the header.
        Put(header, kHeader);
        Put(header, kHeaderSize);
        // With a width of 100 pixels the right bound is 99.
        for (std::int32_t bound : {0, 0, widthPixels - 1, heightPixels - 1})
            Put(header, bound); // inclusive, in device pixels
        // The frame in hundredths of a millimetre, for a reference device of 0.25 mm pixels.
        for (std::int32_t frame : {0, 0, widthPixels * 25, heightPixels * 25})
            Put(header, frame);
        Put(header, 0x464D4520);                                             // " EMF"
        Put(header, 0x00010000);                                             // version
        // The header's 108 bytes plus every record, the end-of-file record included.
        Put(header, static_cast<std::int32_t>(kHeaderSize + bytes_.size())); // file size
        // The records added plus the header record itself.
        Put(header, count_ + 1);
        Put(header, 2); // two handles, the first reserved; and the reserved 16 bits
        for (std::int32_t zero : {0, 0, 0})
            Put(header, zero); // no description, no palette
        for (std::int32_t reference : {1000, 1000, 250, 250})
            Put(header, reference); // device size in pixels, then in millimetres
        for (std::int32_t extension : {0, 0, 0, 250000, 250000})
            Put(header, extension); // no pixel format, no OpenGL; device size in micrometres
        return header + bytes_;
    }

private:
    // Record type of the header.
    static constexpr std::uint32_t kHeader = 1;
    // 27 four-byte words: type, size, 4 bounds, 4 frame, signature, version, file size, record
    // count, handles, 3 zeros, 4 reference sizes and 5 extension words.
    static constexpr std::int32_t kHeaderSize = 108;

    // The value is cast to 32 unsigned bits and written low byte first, so a negative int32 goes
    // out in two's complement.
    template <typename T> static void Put(std::string& out, T value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift : {0, 8, 16, 24})
            out += static_cast<char>(bits >> shift & 0xFF);
    }

    // Every record added so far, in order; the header is built in front of them by File.
    std::string bytes_;
    // Records added, the end-of-file record included once File has run.
    std::int32_t count_ = 0;
};

// The dark modules as one filled path of squares: emf2svg draws the outline of a rectangle
// record with a pen of one pixel even when the pen selected is the null pen.
std::string EmfOf(const oracle::ModuleMatrix& symbol, int modulePixels) {
    enum Record : std::uint32_t {
        kMoveTo = 27,
        kSelectObject = 37,
        kCreateBrushIndirect = 39,
        kLineTo = 54,
        kBeginPath = 59,
        kEndPath = 60,
        kCloseFigure = 61,
        kFillPath = 62,
    };
    // The picture's size in device pixels, also used for the header bounds.
    const int width = symbol.cols * modulePixels;
    const int height = symbol.rows * modulePixels;
    EmfRecords emf;
    // Creates a solid black brush at handle index 1, the handle after the reserved one the header
    // counts.
    emf.Add(kCreateBrushIndirect, {1, 0 /* solid */, 0x000000 /* black */, 0});
    // Selects that brush for the fill at the end.
    emf.Add(kSelectObject, {1});
    // Everything up to EndPath becomes one path, so all dark modules are filled by a single
    // FillPath.
    emf.Add(kBeginPath, {});
    for (int r = 0; r < symbol.rows; ++r) {
        for (int c = 0; c < symbol.cols; ++c) {
            if (!IsDark(symbol, r, c))
                continue;
            // Each dark module is a closed square traced from its top-left corner through the
            // other three.
            const int left = c * modulePixels, top = r * modulePixels;
            const int right = left + modulePixels, bottom = top + modulePixels;
            emf.Add(kMoveTo, {left, top});
            emf.Add(kLineTo, {right, top});
            emf.Add(kLineTo, {right, bottom});
            emf.Add(kLineTo, {left, bottom});
            emf.Add(kCloseFigure, {});
        }
    }
    emf.Add(kEndPath, {});
    // Fills the path; the bounds are inclusive, hence width - 1 and height - 1.
    emf.Add(kFillPath, {0, 0, width - 1, height - 1});
    // Adds the end-of-file record and puts the header in front.
    return emf.File(width, height);
}

TEST(EmfRendering, GivesAPictureThatDecodesAtTheAskedSize) {
    const imagereaders::TempDir dir;
    const auto path = dir.File("symbol.emf");
    // The rectangle with 4-pixel modules.
    ASSERT_TRUE(imagereaders::WriteFileBytes(path, EmfOf(Rectangle(), 4)));
    // 0 leaves the size to the renderer; 180 asks for that longer side, which the check treats as
    // the width.
    for (int maxSide : {0, 180}) {
        const imagereaders::Picture rendered = imagereaders::RenderEmf(path, maxSide);
        ASSERT_TRUE(rendered.ok()) << rendered.error;
        if (maxSide > 0) {
            // The longer side must come out at the size asked for.
            EXPECT_EQ(rendered.image.width, maxSide);
        }
        EXPECT_TRUE(BothDecode(rendered.image, Rectangle())) << "longer side " << maxSide;
    }
}

// ---- unreadable files -----------------------------------------------------------------------

TEST(Readers, ReportUnreadableFilesAsFailures) {
    const imagereaders::TempDir dir;
    const auto garbage = dir.File("garbage.bin");
    // Starts with fragments that look like markup and a PostScript header but is no whole file of
    // any format.
    ASSERT_TRUE(imagereaders::WriteFileBytes(garbage, "<not quite> %!PS anything\x01\x02"));
    // Never written, so every reader meets a file that does not exist.
    const auto missing = dir.File("missing.bin");
    // Every reader must report failure for both the garbage file and the missing one.
    for (const auto& path : {garbage, missing}) {
        EXPECT_FALSE(imagereaders::ReadPng(path).ok()) << path;
        EXPECT_FALSE(imagereaders::RunPngcheck(path).ok()) << path;
        EXPECT_FALSE(imagereaders::ReadWithImageMagick(path).ok()) << path;
        EXPECT_FALSE(imagereaders::RenderSvg(path, 96).ok()) << path;
        EXPECT_FALSE(imagereaders::RenderEps(path, 72).ok()) << path;
        EXPECT_FALSE(imagereaders::RenderEmf(path, 100).ok()) << path;
        // A failed render must also leave the image without pixels.
        const imagereaders::Picture emf = imagereaders::RenderEmf(path, 0);
        EXPECT_FALSE(emf.ok()) << path;
        EXPECT_TRUE(emf.image.pixels.empty());
    }
    // Good files at a resolution that makes no picture.
    const auto svg = dir.File("symbol.svg");
    const auto eps = dir.File("symbol.eps");
    ASSERT_TRUE(imagereaders::WriteFileBytes(svg, SvgOf(Square(), 0.5)));
    ASSERT_TRUE(imagereaders::WriteFileBytes(eps, EpsOf(Square(), 4)));
    // The files are valid, but 0 dpi and -1 dpi give no picture, so both renders must fail.
    EXPECT_FALSE(imagereaders::RenderSvg(svg, 0).ok());
    EXPECT_FALSE(imagereaders::RenderEps(eps, -1).ok());
}

} // namespace
