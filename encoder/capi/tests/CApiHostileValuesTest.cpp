// The C interface under hostile values: null results, module sizes of every sign and size,
// outputs that cannot take the picture. Each case must return, print little, and leave either
// the whole picture or no file of ours.
#include "CApiFixtures.h"
#include "ClipboardTestLock.h"

#include "compat/clipboard.h"
#include "compat/file_open.h"

#include "support/PrintedOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace capitest;
using testsupport::LinesIn;
using testsupport::PrintedBy;

// Reads four bytes at the offset as an unsigned little-endian number, the byte order of BMP header
// fields, so offset 18 gives a BMP's width.
std::uint32_t LittleEndianAt(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8 |
                                      static_cast<unsigned char>(bytes[at + 2]) << 16 |
                                      static_cast<unsigned char>(bytes[at + 3]) << 24);
}

// Big-endian counterpart for PNG, whose IHDR chunk holds the width at byte 16 and the height at
// byte 20.
std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 24 |
                                      static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                      static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                      static_cast<unsigned char>(bytes[at + 3]));
}

// Each call gets a null result with a live folder and stream beside it, so the null check must
// come before any output is opened or written.
TEST(HostileValues, NullResultIsRefusedWithoutTouchingAnything) {
    imagereaders::TempDir dir;
    const WideString path = WidePathOf(dir.File("never.png"));
    MemoryStream memory;
    char buffer[64] = "untouched";
    std::uint32_t length = sizeof buffer;

    // The size call reports a null handle as E_POINTER, whereas the string and paint calls return
    // 8.
    EXPECT_EQ(DataMatrixResultGetSizeID(nullptr), static_cast<int32_t>(E_POINTER));
    EXPECT_EQ(DataMatrixResultGetBarcodeString(nullptr, buffer, &length, "\n"), 8);
    EXPECT_EQ(DataMatrixResultGetBarcodeString(nullptr, nullptr, &length, "\n"), 8);
    // Length and buffer are checked after both string calls, showing that a null result wrote
    // neither.
    EXPECT_EQ(length, sizeof buffer);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(DataMatrixResultGetBarcodeString2(nullptr, "\n"), nullptr);
    EXPECT_EQ(PaintDataMatrixImageRaster(nullptr, path.c_str(), 4, kBlack, kWhite, 0), 8);
    EXPECT_EQ(PaintDataMatrixImageVector(nullptr, path.c_str(), 50, 600, kBlack, kWhite, 1), 8);
    EXPECT_EQ(PaintDataMatrixImageRaster2(nullptr, memory.stream, 4, kBlack, kWhite, 0), 8);
    EXPECT_EQ(PaintDataMatrixImageVector2(nullptr, memory.stream, 50, 600, kBlack, kWhite, 1), 8);
    EXPECT_EQ(PaintDataMatrixImageEMF(nullptr, 50, 600, kBlack, kWhite), nullptr);
    EXPECT_EQ(PaintDataMatrixImageClipboard(nullptr, 50, 600, kBlack, kWhite), 8);
    // Destroying a null handle is allowed and returns 0.
    EXPECT_EQ(DestroyDataMatrixEncodeResult(nullptr), 0u);

    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(StreamPosition(memory.stream), 0u);
}

// Below 1 pixel a module, the products that overflow 32 bits among them: BMP is the 1 x 1
// picture with the one warning of its Resize, PNG is refused and leaves no file.
TEST_F(PaintFiles, RasterModulesBelowOnePixel) {
    // Each size is painted as BMP (type 4) and PNG (type 0) into file names reused on every pass,
    // so each BMP check reads the file this pass wrote.
    const std::int32_t sizes[] = {0,           -3,          -820,        -536870911, -536870912,
                                  -1073741824, -2147483646, -2147483647, INT32_MIN};
    for (const std::int32_t size : sizes) {
        const WideString bmp = PathOf("small.bmp");
        const WideString png = PathOf("small.png");
        std::int32_t bmpCode = -1;
        std::int32_t pngCode = -1;
        // PrintedBy captures what the call prints, so the number of lines can be bounded.
        const std::string bmpPrinted = PrintedBy([&] {
            bmpCode =
                PaintDataMatrixImageRaster(symbol.result, bmp.c_str(), size, kBlack, kWhite, 4);
        });
        const std::string pngPrinted = PrintedBy([&] {
            pngCode =
                PaintDataMatrixImageRaster(symbol.result, png.c_str(), size, kBlack, kWhite, 0);
        });
        EXPECT_EQ(bmpCode, 0) << size;
        const std::string bytes = ReadFile(dir.File("small.bmp"));
        // 1078 bytes of header and 256-entry palette plus one row of 4 bytes: one pixel at one
        // byte, padded to a 4-byte row.
        EXPECT_EQ(bytes.size(), 1078u + 4u) << size;
        // The size guard keeps LittleEndianAt inside the string when the file is short or missing;
        // the width at offset 18 must be 1.
        EXPECT_EQ(bytes.size() > 26 ? LittleEndianAt(bytes, 18) : 0u, 1u) << size;
        EXPECT_EQ(LinesIn(bmpPrinted), 2) << size << ": " << bmpPrinted;
        // PNG returns 11 and must leave no file, not even a partial one.
        EXPECT_EQ(pngCode, 11) << size;
        EXPECT_FALSE(std::filesystem::exists(dir.File("small.png"))) << size;
        EXPECT_LE(LinesIn(pngPrinted), testsupport::kFewLines) << size << ": " << pngPrinted;
    }
}

TEST_F(PaintFiles, RasterPicturesBeyondTheBoundsLeaveNoFile) {
    // A module of 1 << 20 pixels and one of the 32-bit maximum both give pictures beyond the
    // writers' bounds, in PNG and in BMP alike.
    for (const std::int32_t size : {1 << 20, 0x7FFFFFFF}) {
        for (const int imageType : {0, 4}) {
            // The name has no extension: the type argument, not the name, picks the format.
            const WideString path = PathOf("large");
            std::int32_t code = -1;
            const std::string printed = PrintedBy([&] {
                code = PaintDataMatrixImageRaster(symbol.result, path.c_str(), size, kBlack, kWhite,
                                                  imageType);
            });
            EXPECT_EQ(code, 11) << size << " pixels, type " << imageType;
            EXPECT_LE(LinesIn(printed), testsupport::kFewLines) << printed;
        }
    }
    // Checked once after all four calls, so none of them left a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// 144 x 144 modules of 57 pixels, 8208 x 8208, is written in full in both formats.
TEST_F(PaintFiles, RasterPicturesOfEightThousandPixelsASide) {
    // 1000 digits in size ID 23; the size ID is asserted so that the pixel checks below rest on
    // it.
    Handle large(std::string(1000, '7').c_str(), 23 | 5 << 8);
    ASSERT_NE(large.result, nullptr);
    ASSERT_EQ(DataMatrixResultGetSizeID(large.result), 23);
    ASSERT_EQ(
        PaintDataMatrixImageRaster(large.result, PathOf("l.png").c_str(), 57, kBlack, kWhite, 0),
        0);
    const std::string png = ReadFile(dir.File("l.png"));
    ASSERT_GT(png.size(), 33u);
    // 144 modules times 57 pixels is 8208 in each direction.
    EXPECT_EQ(BigEndianAt(png, 16), 8208u);
    EXPECT_EQ(BigEndianAt(png, 20), 8208u);
    // The IEND chunk type sits 8 bytes from the end, before its 4-byte CRC, so a file cut short
    // fails here.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");

    ASSERT_EQ(
        PaintDataMatrixImageRaster(large.result, PathOf("l.bmp").c_str(), 57, kBlack, kWhite, 4),
        0);
    // 8208 is a multiple of 4, so BMP rows need no padding and the size is exactly 1078 plus one
    // byte a pixel: 1078 + 67,371,264.
    EXPECT_EQ(std::filesystem::file_size(dir.File("l.bmp")), 1078u + 8208u * 8208u);
}

// Below one dot per inch there is no device to snap the modules to: every vector call refuses
// with 11, writes nothing and leaves the clipboard as it was.
TEST_F(PaintFiles, ResolutionsBelowOneDotPerInchAreRefused) {
    // The clipboard is emptied under the lock so the final check sees only what these calls left.
    const ClipboardTestLock lock;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // Dpi of 0, -1 and INT32_MIN against each vector type 1 to 3; each pass gets a fresh memory
    // stream, whose position must stay at 0.
    for (const std::int32_t dpi : {0, -1, INT32_MIN}) {
        for (const int imageType : {1, 2, 3}) {
            EXPECT_EQ(PaintDataMatrixImageVector(symbol.result, PathOf("v").c_str(), 50, dpi,
                                                 kBlack, kWhite, imageType),
                      11)
                << dpi << " dpi, type " << imageType;
            MemoryStream memory;
            EXPECT_EQ(PaintDataMatrixImageVector2(symbol.result, memory.stream, 50, dpi, kBlack,
                                                  kWhite, imageType),
                      11)
                << dpi << " dpi, type " << imageType;
            EXPECT_EQ(StreamPosition(memory.stream), 0u);
        }
        // The metafile and clipboard calls take no type, so they sit outside the type loop.
        EXPECT_EQ(PaintDataMatrixImageEMF(symbol.result, 50, dpi, kBlack, kWhite), nullptr);
        EXPECT_EQ(PaintDataMatrixImageClipboard(symbol.result, 50, dpi, kBlack, kWhite), 11);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // No enhanced metafile on the clipboard shows that the refused clipboard calls copied nothing.
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), nullptr);
    CloseClipboard();
}

// A device that takes no byte (ENOSPC on every write). Under Wine drive Z: is the root of the
// machine it runs on.
#if defined(_WIN32)
const WideString kFullDevice = Widen("Z:\\dev\\full");
#else
// This device opens but fails every write, so the paint calls get as far as writing.
const WideString kFullDevice = Widen("/dev/full");
#endif

TEST(HostileValues, AFullDeviceGivesTenAndStays) {
    // It opens, so the 10 below is a write that failed.
    std::FILE* device = compat::OpenFileForWriting(kFullDevice.c_str());
    if (!device) {
        GTEST_SKIP() << "no full device on this machine";
    }
    // The probe handle is closed at once; each paint call opens the device itself.
    std::fclose(device);
    Handle symbol("Label 0042");
    for (const int imageType : {0, 4}) {
        EXPECT_EQ(PaintDataMatrixImageRaster(symbol.result, kFullDevice.c_str(), 4, kBlack, kWhite,
                                             imageType),
                  10)
            << "type " << imageType;
    }
    // The vector types fail the same way, so both families give 10 for a write that failed.
    for (const int imageType : {1, 2, 3}) {
        EXPECT_EQ(PaintDataMatrixImageVector(symbol.result, kFullDevice.c_str(), 50, 600, kBlack,
                                             kWhite, imageType),
                  10)
            << "type " << imageType;
    }
#if !defined(_WIN32)
    // The device must still be a character device afterwards: discarding the unfinished picture
    // did not remove it or put a regular file in its place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
#endif
}

} // namespace
