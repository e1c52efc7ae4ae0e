/*
 * Exercises the C interface end to end: encoding into result handles, reading a handle's size ID
 * and barcode string, looking up error messages, and painting into files, memory streams,
 * metafiles and the clipboard. Most tests encode through Handle, which destroys the result when it
 * goes out of scope, and paint into a PaintFiles temporary folder or a MemoryStream. Clipboard
 * tests hold ClipboardTestLock and empty the clipboard first, so each check sees only what the
 * call under test left there. The codes expected here are 0 on success, 8 for a null argument, 10
 * for an output that cannot be opened or written, 11 for a picture that cannot be made and 12 for
 * a buffer that is too small.
 */
#include "CApiFixtures.h"
#include "ClipboardTestLock.h"
#include "EmfReading.h"
#include "RecordingStream.h"

#include "compat/clipboard.h"
#include "compat/metafile.h"
#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace capitest;

// Numbers 4, 30 and 100 within the encoder's facility, another facility, E_POINTER and 0 all fall
// back to the unspecified message.
TEST(CInterface, ErrorMessagesTestTheFacilityThenTheNumber) {
    struct Case {
        std::uint32_t code;
        const char* text;
    };
    const Case cases[] = {
        {0x80510001, "The data encoded exceeds the max capacity of a DataMatrix symbol."},
        {0x00510002, "invalid parameter."}, // the severity bit is not tested
        {0xE0510003, "size parameter is too small."},
        {0x80510008, "Invalid size combination."},
        {0x8051000C, "Strucutral append total count is incorrect."},
        {0x8051000D, "Structural append invalid field."},
        {0x80510064, "Unspecified error."},
        {0x80510004, "Unspecified error."},
        {0x8051001E, "Unspecified error."},
        {0x88510001, "Unspecified error."}, // bit 27 set: not the encoder's facility
        {0x80004003, "Unspecified error."},
        {0, "Unspecified error."},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(DataMatrixGetErrorMessage(static_cast<int32_t>(c.code)), c.text)
            << std::hex << c.code;
    }
}

TEST(CInterface, EncodeHandsOutAResultWithOneReference) {
    DataMatrixResult result = nullptr;
    // Size ID 0 is requested and read back; the test takes the 0 that destroying returns as the
    // count left once the single reference is released.
    ASSERT_EQ(DataMatrixEncode("123456", 0 | 5 << 8, &result), 0);
    EXPECT_EQ(DataMatrixResultGetSizeID(result), 0);
    EXPECT_EQ(DestroyDataMatrixEncodeResult(result), 0u);
}

TEST(CInterface, EncodeFailuresGiveTheEncodersCodes) {
    DataMatrixResult result = nullptr;
    // A null output pointer or null data gives E_POINTER, 0x80004003.
    EXPECT_EQ(static_cast<std::uint32_t>(DataMatrixEncode("x", 0x0700, &result)), 0x80510002u);
    EXPECT_EQ(static_cast<std::uint32_t>(DataMatrixEncode("x", 0x0500, nullptr)), 0x80004003u);
    EXPECT_EQ(static_cast<std::uint32_t>(DataMatrixEncode(nullptr, 0x0500, &result)), 0x80004003u);
    // 3117 bytes exceed what a symbol holds and give 0x80510001, the code whose message names the
    // max capacity; the calls that return a handle give null for the same input.
    const std::string tooLong(3117, 'x');
    EXPECT_EQ(static_cast<std::uint32_t>(DataMatrixEncode(tooLong.c_str(), 0x0500, &result)),
              0x80510001u);
    EXPECT_EQ(DataMatrixEncode2(tooLong.c_str(), 0x0500), nullptr);
    EXPECT_EQ(DataMatrixEncode2(nullptr, 0x0500), nullptr);
    EXPECT_EQ(DataMatrixEncode2W(nullptr, 0x0500), nullptr);
}

// Every character is below 256, so widening each byte gives the same code points, and the wide
// encode must then give the same module string as the byte encode.
TEST(CInterface, WideEncodeOfLatin1TextMatchesTheByteEncode) {
    const char latin1[] = "Gr\xFC\xDF"
                          "e \xE9t\xE9";
    WideString wide;
    for (const char* p = latin1; *p; ++p) {
        wide.push_back(static_cast<unsigned char>(*p));
    }
    Handle bytes(latin1);
    DataMatrixResult fromWide = DataMatrixEncode2W(wide.c_str(), kAutoSquareAscii);
    ASSERT_NE(fromWide, nullptr);
    EXPECT_STREQ(DataMatrixResultGetBarcodeString2(fromWide, "\n"),
                 DataMatrixResultGetBarcodeString2(bytes.result, "\n"));
    DestroyDataMatrixEncodeResult(fromWide);
}

// U+20AC lies beyond Latin-1, so the wide text must give the same symbol as the byte order mark
// followed by the UTF-8 bytes, compared through the module strings.
TEST(CInterface, WideEncodeOfOtherTextIsUtf8BehindAByteOrderMark) {
    const WideString euro = {0x20AC, '5'};
    DataMatrixResult result = DataMatrixEncode2W(euro.c_str(), kAutoSquareAscii);
    ASSERT_NE(result, nullptr);
    Handle expected("\xEF\xBB\xBF\xE2\x82\xAC"
                    "5");
    EXPECT_STREQ(DataMatrixResultGetBarcodeString2(result, ""),
                 DataMatrixResultGetBarcodeString2(expected.result, ""));
    DestroyDataMatrixEncodeResult(result);
}

TEST(CInterface, BarcodeStringInTheCallersBuffer) {
    Handle symbol("123456", 0 | 5 << 8); // 10 x 10
    uint32_t length = 0;
    // A null buffer asks only for the size; the length reported counts the terminating null, 35,
    // while a successful copy reports 34 characters without it.
    ASSERT_EQ(DataMatrixResultGetBarcodeString(symbol.result, nullptr, &length, "\r\n"), 0);
    ASSERT_EQ(length, 35u);

    std::vector<char> buffer(length, '#');
    // One byte short returns 12 and leaves both the length and the buffer as they were.
    uint32_t shortLength = length - 1;
    EXPECT_EQ(DataMatrixResultGetBarcodeString(symbol.result, buffer.data(), &shortLength, "\r\n"),
              12);
    EXPECT_EQ(shortLength, length - 1);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(length, '#'));

    EXPECT_EQ(DataMatrixResultGetBarcodeString(symbol.result, buffer.data(), &length, "\r\n"), 0);
    EXPECT_EQ(length, 34u);
    EXPECT_EQ(std::strlen(buffer.data()), 34u);
    EXPECT_EQ(buffer[0], 'F');
    // The separator follows the first 10 characters.
    EXPECT_EQ(std::string(buffer.data() + 10, 2), "\r\n");

    // A null length pointer returns 8 even when a buffer is given.
    EXPECT_EQ(DataMatrixResultGetBarcodeString(symbol.result, buffer.data(), nullptr, "\r\n"), 8);
}

TEST(CInterface, KeptBarcodeStringIsReplacedByTheNextCall) {
    Handle symbol("123456", 0 | 5 << 8);
    // The first string is copied before the second call, which replaces the kept string the first
    // pointer refers to.
    const std::string first = DataMatrixResultGetBarcodeString2(symbol.result, "\r\n");
    const char* second = DataMatrixResultGetBarcodeString2(symbol.result, "|");
    // With "\r\n" the string has 34 characters and with "|" it has 32, so it holds two separators;
    // the first 10 characters agree.
    EXPECT_EQ(first.size(), 34u);
    EXPECT_EQ(std::strlen(second), 32u);
    EXPECT_EQ(std::string(second, 10), first.substr(0, 10));
    EXPECT_EQ(second[10], '|');
    // The sanitizer build reports the first string if it leaked, the last if destroying
    // the result did not free it.
}

TEST(CInterface, DestroyAfterAFailedPaintFreesTheResult) {
    DataMatrixResult result = DataMatrixEncode2("123456", kAutoSquareAscii);
    ASSERT_NE(result, nullptr);
    const WideString missing = Widen("/nonexistent-folder/symbol.png");
    // The folder does not exist, so the file cannot be opened and the call gives 10; destroying
    // must still return 0 afterwards.
    EXPECT_EQ(PaintDataMatrixImageRaster(result, missing.c_str(), 4, kBlack, kWhite, 0), 10);
    EXPECT_EQ(DestroyDataMatrixEncodeResult(result), 0u);
}

TEST_F(PaintFiles, UnknownTypesAreRefusedAndLeaveNoFile) {
    // The file already at the path must be gone after an unknown raster type, and vector type 0 is
    // unknown too: the folder must end up empty.
    std::ofstream(dir.File("old.png")) << "old contents";
    EXPECT_EQ(
        PaintDataMatrixImageRaster(symbol.result, PathOf("old.png").c_str(), 4, kBlack, kWhite, 2),
        11);
    EXPECT_EQ(PaintDataMatrixImageVector(symbol.result, PathOf("v.png").c_str(), 50, 600, kBlack,
                                         kWhite, 0),
              11);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PaintFiles, FilesThatCannotBeOpenedGiveTenAndLeaveNothing) {
    // A missing folder and a null path both give 10, not 11, and neither creates anything.
    const WideString inMissingFolder = PathOf("missing/a.svg");
    EXPECT_EQ(PaintDataMatrixImageVector(symbol.result, inMissingFolder.c_str(), 50, 600, kBlack,
                                         kWhite, 1),
              10);
    EXPECT_EQ(PaintDataMatrixImageRaster(symbol.result, nullptr, 4, kBlack, kWhite, 0), 10);
    EXPECT_EQ(PaintDataMatrixImageVector(symbol.result, nullptr, 50, 600, kBlack, kWhite, 1), 10);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PaintFiles, NonAsciiFileNames) {
    // One character inside Latin-1 and one beyond it, checked through the header that type 3
    // writes.
    const std::filesystem::path file =
        dir.path() / std::u16string{0x00E9, 0x20AC, '.', 'e', 'p', 's'};
    const WideString name = WidePathOf(file);
    ASSERT_EQ(PaintDataMatrixImageVector(symbol.result, name.c_str(), 50, 600, kBlack, kWhite, 3),
              0);
    EXPECT_EQ(ReadFile(file).substr(0, 10), "%!PS-Adobe");
}

TEST(CInterfaceStreams, RasterIntoAMemoryStreamLeavesThePositionAtTheEnd) {
    Handle symbol("Label 0042");
    MemoryStream memory;
    ULONG written = 0;
    // Four bytes written first move the position to 4; the PNG must follow them, and the position
    // must end at the stream's end.
    ASSERT_EQ(memory.stream->Write("lead", 4, &written), S_OK);
    EXPECT_EQ(PaintDataMatrixImageRaster2(symbol.result, memory.stream, 4, kBlack, kWhite, 0), 0);
    const std::string bytes = StreamBytes(memory.stream);
    EXPECT_EQ(StreamPosition(memory.stream), bytes.size());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), "lead");
    // The PNG is parsed from the bytes after the lead, and its last chunk must be IEND.
    const imagereaders::PngFile png = imagereaders::ReadPng(BytesOf(bytes.substr(4)));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.chunks.back(), "IEND");
}

TEST(CInterfaceStreams, VectorIntoAMemoryStreamAndNullStreams) {
    Handle symbol("Label 0042");
    MemoryStream memory;
    EXPECT_EQ(PaintDataMatrixImageVector2(symbol.result, memory.stream, 50, 600, kBlack, kWhite, 1),
              0);
    const std::string svg = StreamBytes(memory.stream);
    EXPECT_EQ(svg.substr(0, 5), "<?xml");
    // The SVG must end with a newline after its closing tag; null streams give 10.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(PaintDataMatrixImageVector2(symbol.result, nullptr, 50, 600, kBlack, kWhite, 1), 10);
    EXPECT_EQ(PaintDataMatrixImageRaster2(symbol.result, nullptr, 4, kBlack, kWhite, 0), 10);
}

TEST(CInterfaceMetafile, FrameIsTheSnappedSymbol) {
    Handle symbol("123456", 0 | 5 << 8);
    // The frame is in hundredths of a millimetre: 500 at both resolutions for this 10 x 10 symbol
    // asked for 51-hundredth modules, where 10 x 51 would be 510, so the asked size is adjusted
    // and not used as given.
    for (auto [dpi, frame] : {std::pair{600, 500}, std::pair{2400, 500}}) {
        HENHMETAFILE metafile = PaintDataMatrixImageEMF(symbol.result, 51, dpi, kBlack, kWhite);
        ASSERT_NE(metafile, nullptr) << dpi << " dpi";
        const std::vector<std::uint8_t> bytes = compat::testing::BitsOf(metafile);
        DeleteEnhMetaFile(metafile);
        // An EMF header's frame rectangle ends at byte 40.
        ASSERT_GE(bytes.size(), 40u);
        EXPECT_EQ(compat::testing::RectAt(bytes, compat::testing::header::kFrame),
                  (RECT{0, 0, frame, frame}))
            << dpi << " dpi";
    }
}

TEST(CInterfaceMetafile, ModulesTooLargeForTheMetafileGiveNull) {
    Handle symbol("123456", 0 | 5 << 8);
    // Module sizes at the 32-bit maximum, at normal dpi and at the maximum dpi, give null and not
    // a metafile.
    EXPECT_EQ(PaintDataMatrixImageEMF(symbol.result, 0x7FFFFFFF, 600, kBlack, kWhite), nullptr);
    EXPECT_EQ(PaintDataMatrixImageEMF(symbol.result, 0x7FFFFFFF, 0x7FFFFFFF, kBlack, kWhite),
              nullptr);
}

// The lock is held for the whole test; Held opens with no owner window, reads one format and
// closes, returning a handle the clipboard still owns.
struct ClipboardTest : ::testing::Test {
    ClipboardTestLock lock;
    void SetUp() override {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
    HANDLE Held(UINT format) {
        EXPECT_TRUE(OpenClipboard(nullptr));
        HANDLE data = GetClipboardData(format);
        CloseClipboard();
        return data;
    }
};

TEST_F(ClipboardTest, CopyLeavesTheSymbolAsAnEnhancedMetafile) {
    Handle symbol("123456", 0 | 5 << 8);
    EXPECT_EQ(PaintDataMatrixImageClipboard(symbol.result, 51, 600, kBlack, kWhite), 0);
    auto* metafile = static_cast<HENHMETAFILE>(Held(CF_ENHMETAFILE));
    ASSERT_NE(metafile, nullptr);
    // With a null buffer GetEnhMetaFileBits returns the metafile's size in bytes.
    EXPECT_GT(GetEnhMetaFileBits(metafile, 0, nullptr), 100u);
}

TEST_F(ClipboardTest, ClipboardHeldOpenElsewhereIsLeftAlone) {
    Handle symbol("123456", 0 | 5 << 8);
    std::promise<void> opened;
    std::promise<void> copied;
    // The holder opens the clipboard with its own window and keeps it open until the copy has
    // returned; the two promises fix that order.
    std::thread holder([&] {
        const HolderWindow owner;
        EXPECT_TRUE(OpenClipboard(owner.window));
        opened.set_value();
        copied.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    // The copy still returns 0 while another window holds the clipboard, yet nothing is there once
    // the holder has closed it.
    EXPECT_EQ(PaintDataMatrixImageClipboard(symbol.result, 51, 600, kBlack, kWhite), 0);
    copied.set_value();
    holder.join();
    EXPECT_EQ(Held(CF_ENHMETAFILE), nullptr);
}

TEST(CInterfaceStreams, EverySvgLineReachesTheStreamAsItsOwnWrite) {
    Handle symbol("123456", 0 | 5 << 8);
    // RecordingStream keeps each Write it receives as one string.
    RecordingStream stream;
    EXPECT_EQ(PaintDataMatrixImageVector2(symbol.result, &stream, 51, 600, kBlack, kWhite, 1), 0);
    ASSERT_GT(stream.writes.size(), 7u);
    for (const std::string& piece : stream.writes) {
        // A piece's only newline must be its last character.
        EXPECT_EQ(piece.find('\n'), piece.size() - 1) << piece;
    }
    EXPECT_EQ(stream.writes.back(), "</svg>\n");
}

// A stream that fails or throws gives 10 for every picture that can be made, 11 for one that
// cannot, and takes nothing either way.
TEST(CInterfaceStreams, FailingStreamsAreReported) {
    Handle symbol("123456", 0 | 5 << 8);
    // Failing and throwing streams are run in turn, each stream taking its mode from the loop.
    for (const bool throwing : {false, true}) {
        RecordingStream stream;
        stream.failing = !throwing;
        stream.throwing = throwing;
        for (int imageType : {0, 4}) {
            EXPECT_EQ(
                PaintDataMatrixImageRaster2(symbol.result, &stream, 4, kBlack, kWhite, imageType),
                10);
        }
        for (int imageType : {1, 2, 3}) {
            EXPECT_EQ(PaintDataMatrixImageVector2(symbol.result, &stream, 50, 600, kBlack, kWhite,
                                                  imageType),
                      10);
        }
        // Module size 0, raster type 7 and vector type 0 cannot be made, so they give 11 even
        // though the stream would fail too.
        EXPECT_EQ(PaintDataMatrixImageRaster2(symbol.result, &stream, 0, kBlack, kWhite, 0), 11);
        EXPECT_EQ(PaintDataMatrixImageRaster2(symbol.result, &stream, 4, kBlack, kWhite, 7), 11);
        EXPECT_EQ(PaintDataMatrixImageVector2(symbol.result, &stream, 50, 600, kBlack, kWhite, 0),
                  11);
        // Neither mode recorded a single write.
        EXPECT_TRUE(stream.writes.empty()) << (throwing ? "throwing" : "failing");
    }
}

} // namespace
