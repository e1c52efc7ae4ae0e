// Checks the decoder oracle on symbols made by the writers of zxing-cpp and libdmtx, so that it
// can be trusted before our own encoder produces anything.
#include "oracle/DecoderOracle.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <dmtx.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using oracle::Decoded;
using oracle::ModuleMatrix;
using Bytes = std::vector<std::uint8_t>;

// Control characters used by the cases below: GS separates fields and stands for FNC1 in the
// libdmtx cases, while RS and EOT frame the macro 05 and 06 messages.
const std::string kGS = "\x1D";
const std::string kRS = "\x1E";
const std::string kEOT = "\x04";

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return bytesOf(out);
}

// Holds all 256 byte values in order, so the decoders must return control bytes and bytes above
// 127 unchanged.
Bytes everyByteValue() {
    Bytes out;
    for (int value = 0; value < 256; ++value)
        out.push_back(static_cast<std::uint8_t>(value));
    return out;
}

// The writer takes code points; Latin-1 ones come out as the byte of the same value.
ModuleMatrix encodeWithZxing(const Bytes& message) {
    // Each byte widens to a wchar_t of the same value, so a byte above 127 is taken as that
    // Latin-1 code point and is not read as part of a UTF-8 sequence.
    const std::wstring codePoints(message.begin(), message.end());
    // A margin of 0 keeps the quiet zone out, because a ModuleMatrix holds only the bare symbol
    // and the oracle adds its own light border.
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::DataMatrix)
                                      .setMargin(0)
                                      .encode(codePoints, 0, 0); // 0 x 0: one pixel per module
    // BitMatrix is indexed (x, y), so get(col, row) walks the rows top first, in the row-major
    // order ModuleMatrix uses.
    ModuleMatrix matrix{bits.height(), bits.width(), {}};
    for (int row = 0; row < matrix.rows; ++row)
        for (int col = 0; col < matrix.cols; ++col)
            matrix.modules.push_back(bits.get(col, row) ? 1 : 0);
    return matrix;
}

// fnc1StandIn: the message byte that libdmtx encodes as FNC1, DmtxUndefined for none.
ModuleMatrix encodeWithDmtx(Bytes message, int sizeIdx, int fnc1StandIn = DmtxUndefined) {
    // The ASCII scheme, a fixed size, no margin and a module size of 1 make each pixel of the
    // libdmtx image exactly one module. The message is taken by value because the encode call
    // wants a non-const pointer.
    DmtxEncode* encode = dmtxEncodeCreate();
    dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAscii);
    dmtxEncodeSetProp(encode, DmtxPropSizeRequest, sizeIdx);
    dmtxEncodeSetProp(encode, DmtxPropMarginSize, 0);
    dmtxEncodeSetProp(encode, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(encode, DmtxPropFnc1, fnc1StandIn);
    ModuleMatrix matrix;
    // When encoding fails, for example because the message does not fit sizeIdx, the matrix stays
    // 0 x 0 with no modules, and the callers' row and column asserts catch that.
    if (dmtxEncodeDataMatrix(encode, static_cast<int>(message.size()), message.data())) {
        matrix.rows = dmtxImageGetProp(encode->image, DmtxPropHeight);
        matrix.cols = dmtxImageGetProp(encode->image, DmtxPropWidth);
        // libdmtx image coordinates have y pointing up.
        for (int row = 0; row < matrix.rows; ++row) {
            for (int col = 0; col < matrix.cols; ++col) {
                int grey = 0;
                // The row is flipped so that matrix row 0 is the top of the symbol. Channel 0 is
                // read, and a value below 128 counts as dark.
                dmtxImageGetPixelValue(encode->image, col, matrix.rows - 1 - row, 0, &grey);
                matrix.modules.push_back(grey < 128 ? 1 : 0);
            }
        }
    }
    // This runs on the failure path too, and it frees the image only after its pixels have been
    // copied out.
    dmtxEncodeDestroy(&encode);
    return matrix;
}

// ASSERT_TRUE returns only from this helper, so a caller looping over cases still runs the
// remaining cases after one failure.
void expectPlainMessage(const Decoded& decoded, const Bytes& message) {
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.bytes, message);
    EXPECT_FALSE(decoded.gs1);
    EXPECT_FALSE(decoded.readerInit);
    EXPECT_EQ(decoded.eci, -1);
    EXPECT_EQ(decoded.structuredAppendIndex, -1);
    EXPECT_EQ(decoded.structuredAppendCount, -1);
}

// Worked size: 3 columns times 2 pixels plus 2 quiet modules of 2 pixels gives a width of 10, and
// 2 rows give 2 times 2 plus 4, which is 8. Module (0,0) therefore covers pixels x 2 to 3 and y 2
// to 3.
TEST(RenderGrey, ScalesModulesAndAddsQuietZone) {
    const ModuleMatrix matrix{2, 3, {1, 0, 1, 0, 1, 1}};
    int width = 0;
    int height = 0;
    const Bytes pixels = oracle::renderGrey(matrix, 2, 1, width, height);

    // Each string is one pixel row, where '#' means black (0) and a space means white (255).
    const std::vector<std::string> expected = {
        "          ", "          ", "  ##  ##  ", "  ##  ##  ",
        "    ####  ", "    ####  ", "          ", "          ",
    };
    ASSERT_EQ(width, 10);
    ASSERT_EQ(height, 8);
    ASSERT_EQ(pixels.size(), 80u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(pixels[y * width + x], expected[y][x] == '#' ? 0 : 255) << x << "," << y;
}

// rows/cols are the symbol the writer picks for the message; checking them shows the table
// really covers rectangles and symbols with several data regions.
struct WriterCase {
    const char* name;
    Bytes message;
    int rows, cols;
};

TEST(OracleOnWriterSymbols, BothDecodersReturnTheMessage) {
    // The lengths are picked so the writer lands on the size given by rows and cols. The 64x64 and
    // 80x80 cases have several data regions, and the last four cases are rectangles.
    const WriterCase cases[] = {
        {"short text", bytesOf("Hello, oracle!"), 12, 26},
        {"digits", bytesOf("0123456789"), 12, 12},
        {"every byte value", everyByteValue(), 64, 64},
        {"long text", repeated("The quick brown fox jumps over the lazy dog. ", 12), 80, 80},
        {"macro 05", bytesOf("[)>" + kRS + "05" + kGS + "ABC" + kRS + kEOT), 12, 12},
        {"macro 06", bytesOf("[)>" + kRS + "06" + kGS + "12345" + kRS + kEOT), 12, 12},
        {"digits 8x32", Bytes(17, '7'), 8, 32},
        {"digits 12x26", Bytes(25, '7'), 12, 26},
        {"digits 16x36", Bytes(61, '7'), 16, 36},
        {"digits 16x48", Bytes(89, '7'), 16, 48},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleMatrix matrix = encodeWithZxing(c.message);
        EXPECT_EQ(matrix.rows, c.rows);
        EXPECT_EQ(matrix.cols, c.cols);

        const Decoded zxing = oracle::decodeWithZxing(matrix);
        expectPlainMessage(zxing, c.message);
        // Only zxing reports a symbology identifier. "]d1" is plain Data Matrix with no FNC1 or
        // ECI.
        EXPECT_EQ(zxing.symbologyIdentifier, "]d1");
        expectPlainMessage(oracle::decodeWithDmtx(matrix), c.message);
    }
}

// libdmtx size indices run from 0 to this count minus 1 and cover every square and rectangular
// size.
constexpr int kSymbolSizeCount = DmtxSymbolSquareCount + DmtxSymbolRectCount;

std::string symbolName(int sizeIdx) {
    return std::to_string(dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, sizeIdx)) + "x" +
           std::to_string(dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, sizeIdx));
}

// Two digits per codeword fill the symbol to its last data codeword.
Bytes digitsFilling(int sizeIdx) {
    // Worked example: 10x10 has 3 data codewords, so the message is the 6 digits 0, 7, 4, 1, 8, 5.
    // ASCII packs each digit pair into one codeword, which fills the symbol exactly.
    const int dataWords = dmtxGetSymbolAttribute(DmtxSymAttribSymbolDataWords, sizeIdx);
    Bytes digits;
    for (int i = 0; i < 2 * dataWords; ++i)
        digits.push_back(static_cast<std::uint8_t>('0' + (i * 7) % 10));
    return digits;
}

class OracleOnEverySize : public ::testing::TestWithParam<int> {};

TEST_P(OracleOnEverySize, BothDecodersReturnTheMessage) {
    const int sizeIdx = GetParam();
    const Bytes message = digitsFilling(sizeIdx);
    // Asserting the rows and columns shows that libdmtx used the requested size and did not move
    // to a bigger one.
    const ModuleMatrix matrix = encodeWithDmtx(message, sizeIdx);
    ASSERT_EQ(matrix.rows, dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, sizeIdx));
    ASSERT_EQ(matrix.cols, dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, sizeIdx));

    expectPlainMessage(oracle::decodeWithZxing(matrix), message);
    expectPlainMessage(oracle::decodeWithDmtx(matrix), message);
}

// 144x144 is left out because zxing does not read it. OracleOn144x144 covers it separately.
std::vector<int> everySizeBut144() {
    std::vector<int> sizes;
    for (int sizeIdx = 0; sizeIdx < kSymbolSizeCount; ++sizeIdx)
        if (sizeIdx != DmtxSymbol144x144)
            sizes.push_back(sizeIdx);
    return sizes;
}

// The generated names read like "Size10x10". gtest needs unique alphanumeric names, and digits
// with 'x' meet that.
INSTANTIATE_TEST_SUITE_P(AllButLargest, OracleOnEverySize, ::testing::ValuesIn(everySizeBut144()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Size" + symbolName(info.param);
                         });

// Both writers interleave the ten blocks of a 144x144 symbol round-robin (the corrected
// codewords libdmtx returns, run through a syndrome check per block, say so). libdmtx reads them,
// zxing-cpp 1.4 reports a checksum error. Until that disagreement is settled a 144x144 symbol
// has only libdmtx as a witness; this test notices when a zxing-cpp update changes that.
TEST(OracleOn144x144, OnlyDmtxReadsRoundRobinInterleavedSymbols) {
    struct Case {
        const char* writer;
        Bytes message;
        ModuleMatrix matrix;
    };
    const Bytes dmtxMessage = digitsFilling(DmtxSymbol144x144);
    // 3000 digits make 1500 ASCII codewords. That is more than the 1304 that 132x132 holds and
    // fits within the 1558 of 144x144, so zxing's writer must choose 144x144.
    const Bytes zxingMessage(3000, '5');
    const Case cases[] = {
        {"libdmtx", dmtxMessage, encodeWithDmtx(dmtxMessage, DmtxSymbol144x144)},
        {"zxing", zxingMessage, encodeWithZxing(zxingMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        ASSERT_EQ(c.matrix.rows, 144);
        ASSERT_EQ(c.matrix.cols, 144);
        expectPlainMessage(oracle::decodeWithDmtx(c.matrix), c.message);
        const Decoded zxing = oracle::decodeWithZxing(c.matrix);
        EXPECT_FALSE(zxing.ok);
        // The test checks only that "Checksum" appears in zxing's error text, not the rest of the
        // wording.
        EXPECT_NE(zxing.error.find("Checksum"), std::string::npos) << zxing.error;
    }
}

// With gsIsFnc1, libdmtx's writer encodes each GS of the message as FNC1. zxing reports FNC1
// as described in DecoderOracle.cpp, the oracle's libdmtx reads every FNC1 back as GS.
struct Fnc1Case {
    const char* name;
    std::string message;
    bool gsIsFnc1;
    std::string zxingBytes;
    std::string zxingIdentifier;
    bool gs1;
};

TEST(OracleOnFnc1, ReportsFnc1AsEachDecoderDoes) {
    const Fnc1Case cases[] = {
        {"first position", kGS + "0104012345678901" + kGS + "21ABC", true,
         "0104012345678901" + kGS + "21ABC", "]d2", true},
        {"second position", "A" + kGS + "BC", true, "ABC", "]d3", false},
        {"none, GS as data", kGS + "01", false, kGS + "01", "]d1", false},
    };
    for (const Fnc1Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DmtxSymbolSquareAuto lets libdmtx pick the smallest square that fits.
        const ModuleMatrix matrix = encodeWithDmtx(bytesOf(c.message), DmtxSymbolSquareAuto,
                                                   c.gsIsFnc1 ? kGS[0] : DmtxUndefined);

        const Decoded zxing = oracle::decodeWithZxing(matrix);
        ASSERT_TRUE(zxing.ok) << zxing.error;
        EXPECT_EQ(zxing.bytes, bytesOf(c.zxingBytes));
        EXPECT_EQ(zxing.symbologyIdentifier, c.zxingIdentifier);
        EXPECT_EQ(zxing.gs1, c.gs1);

        const Decoded dmtx = oracle::decodeWithDmtx(matrix);
        ASSERT_TRUE(dmtx.ok) << dmtx.error;
        // libdmtx gives every FNC1 back as GS, so its bytes equal the original message in all
        // three cases.
        EXPECT_EQ(dmtx.bytes, bytesOf(c.message));
        EXPECT_EQ(dmtx.gs1, c.gs1);
        EXPECT_TRUE(dmtx.symbologyIdentifier.empty());
    }
}

ModuleMatrix transposed(const ModuleMatrix& in) {
    // The output has in.cols rows of in.rows columns, and module (row, col) moves to (col, row).
    ModuleMatrix out{in.cols, in.rows, std::vector<std::uint8_t>(in.modules.size())};
    for (int row = 0; row < in.rows; ++row)
        for (int col = 0; col < in.cols; ++col)
            out.modules[col * out.cols + row] = in.modules[row * in.cols + col];
    return out;
}

ModuleMatrix rotatedClockwise(const ModuleMatrix& in) {
    // Module (row, col) moves to (col, in.rows - 1 - row). For a 2-row input, the top-left module
    // (0,0) lands at (0,1), the top-right of the result.
    ModuleMatrix out{in.cols, in.rows, std::vector<std::uint8_t>(in.modules.size())};
    for (int row = 0; row < in.rows; ++row)
        for (int col = 0; col < in.cols; ++col)
            out.modules[col * out.cols + (in.rows - 1 - row)] = in.modules[row * in.cols + col];
    return out;
}

// A matrix laid out in the wrong orientation still scans from paper, so both decoders would
// accept it; the oracle must not.
TEST(OracleOnMisorientedSymbols, BothDecodersRefuse) {
    const Bytes message = bytesOf("Orientation 0123456789");
    const ModuleMatrix upright = encodeWithZxing(message);
    ASSERT_TRUE(oracle::decodeWithZxing(upright).ok);
    ASSERT_TRUE(oracle::decodeWithDmtx(upright).ok);

    // Applying the rotation twice gives 180 degrees, and a third time (below) gives 270.
    const ModuleMatrix quarter = rotatedClockwise(upright);
    const ModuleMatrix half = rotatedClockwise(quarter);
    const std::pair<const char*, ModuleMatrix> cases[] = {
        {"transposed", transposed(upright)},
        {"rotated 90", quarter},
        {"rotated 180", half},
        {"rotated 270", rotatedClockwise(half)},
    };
    for (const auto& [name, matrix] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(oracle::decodeWithZxing(matrix).ok);
        EXPECT_FALSE(oracle::decodeWithDmtx(matrix).ok);
    }
}

void flip(ModuleMatrix& matrix, int row, int col) {
    // XOR with 1 toggles a module between 0 and 1. This relies on modules holding only 0 or 1.
    matrix.modules[row * matrix.cols + col] ^= 1;
}

// The oracle sees structural flaws through zxing, but both decoders correct a few wrong data
// modules without saying so: a passing oracle does not prove every module right.
struct DamageCase {
    const char* name;
    std::function<void(ModuleMatrix&)> damage;
    bool zxingReads;
    bool dmtxReads;
};

TEST(OracleOnDamagedSymbols, ZxingRefusesFlawedPatternsBothCorrectData) {
    const Bytes message = bytesOf("Damage test ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    const ModuleMatrix intact = encodeWithZxing(message);
    // A 26-row symbol makes last equal 25 and last / 2 equal 12, so the flips hit the middle of
    // the left and bottom edges. Row 0 is the alternating top edge.
    ASSERT_EQ(intact.rows, 26);
    const int last = intact.rows - 1;
    const DamageCase cases[] = {
        {"one timing module", [](ModuleMatrix& m) { flip(m, 0, 5); }, false, true},
        {"gap in the left finder edge", [&](ModuleMatrix& m) { flip(m, last / 2, 0); }, false,
         true},
        {"gap in the bottom finder edge", [&](ModuleMatrix& m) { flip(m, last, last / 2); }, false,
         false},
        {"three data modules",
         [](ModuleMatrix& m) {
             // Rows 5 to 7 of column 7 lie inside the single data region of a 26x26, away from
             // every edge pattern.
             flip(m, 5, 7);
             flip(m, 6, 7);
             flip(m, 7, 7);
         },
         true, true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy, so flips from earlier cases do not add up.
        ModuleMatrix damaged = intact;
        c.damage(damaged);
        const Decoded zxing = oracle::decodeWithZxing(damaged);
        const Decoded dmtx = oracle::decodeWithDmtx(damaged);
        EXPECT_EQ(zxing.ok, c.zxingReads) << zxing.error;
        EXPECT_EQ(dmtx.ok, c.dmtxReads) << dmtx.error;
        if (zxing.ok) {
            EXPECT_EQ(zxing.bytes, message);
        }
        if (dmtx.ok) {
            EXPECT_EQ(dmtx.bytes, message);
        }
    }
}

ModuleMatrix patterned(int size, const std::function<bool(int, int)>& dark) {
    ModuleMatrix matrix{size, size, {}};
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col)
            matrix.modules.push_back(dark(row, col) ? 1 : 0);
    return matrix;
}

TEST(OracleOnGarbage, BothDecodersFailCleanly) {
    // The fixed seed makes the noise case give the same pattern on every run.
    std::mt19937 noise(20240611);
    const std::pair<const char*, ModuleMatrix> cases[] = {
        {"all light", patterned(24, [](int, int) { return false; })},
        {"all dark", patterned(24, [](int, int) { return true; })},
        {"checkerboard", patterned(48, [](int row, int col) { return (row + col) % 2 == 0; })},
        {"noise", patterned(32, [&noise](int, int) { return noise() % 2 == 0; })},
        {"only the finder L",
         patterned(20, [](int row, int col) { return col == 0 || row == 19; })},
        {"module count mismatch", ModuleMatrix{10, 10, Bytes(99, 1)}},
        {"empty", ModuleMatrix{}},
    };
    for (const auto& [name, matrix] : cases) {
        SCOPED_TRACE(name);
        // Both decodes run before the loop, and each result must fail with a message and no bytes.
        for (const Decoded& decoded :
             {oracle::decodeWithZxing(matrix), oracle::decodeWithDmtx(matrix)}) {
            EXPECT_FALSE(decoded.ok);
            EXPECT_FALSE(decoded.error.empty());
            EXPECT_TRUE(decoded.bytes.empty());
        }
    }
}

} // namespace
