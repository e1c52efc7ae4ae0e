// Symbols made by this encoder, read back by zxing-cpp and libdmtx.
#include "support/RandomMessages.h"

#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <gtest/gtest.h>

using namespace tilvane2::dmtxencode;
using namespace testsupport;

namespace {

// Bytes of a Base 256 run that fills `codewords` with its latch and length field.
int Base256RunFilling(int codewords) {
    // The Base 256 length field takes one byte up to 249 and two beyond that, and the latch adds
    // one more. Size 0 with 3 codewords gives 1 byte, and 1558 codewords gives 1558 − 3 = 1555
    // bytes.
    return codewords - 2 <= 249 ? codewords - 2 : codewords - 3;
}

} // namespace

class EverySize : public ::testing::TestWithParam<int> {};

TEST_P(EverySize, AsciiFullAndOneShort) {
    const int id = GetParam();
    // Covers a message that fills the data capacity exactly and one that leaves a single codeword
    // for padding.
    const int capacity = SymbolRecord(id).dataCodewords;
    std::mt19937 random(id);
    for (int codewords : {capacity, capacity - 1}) {
        const Message m = AsciiMessage(random, codewords);
        const Encoded e = Encode(m.input, SizeWord(id, kSelectorAscii, true));
        EXPECT_TRUE(BothDecodersRead(e, m.expected)) << codewords << " codewords";
    }
}

TEST_P(EverySize, Base256FullAndOneShort) {
    const int id = GetParam();
    const int bytes = Base256RunFilling(SymbolRecord(id).dataCodewords);
    std::mt19937 random(100 + id);
    for (int length : {bytes, bytes - 1}) {
        const Message m = RandomBytes(random, length);
        const Encoded e = Encode(m.input, SizeWord(id, kSelectorBase256, true));
        ASSERT_EQ(e.status, S_OK) << length;
        // The size must not grow, which shows the run fits the requested symbol exactly.
        EXPECT_EQ(e.result->GetSizeID(), id);
        EXPECT_TRUE(BothDecodersRead(e, m.expected)) << length << " bytes";
    }
}

// Runs both tests once for each size id.
INSTANTIATE_TEST_SUITE_P(RoundTrip, EverySize, ::testing::Range(0, kSymbolSizeCount));

TEST(RoundTrip, RandomDataInAutomaticSizes) {
    std::mt19937 random(42);
    for (unsigned word :
         {0xFFFFFFFFu, 0xFFFFFFFEu, SizeWord(30, kSelectorAscii), SizeWord(31, kSelectorAscii),
          SizeWord(30, kSelectorBase256), SizeWord(31, kSelectorBase256)}) {
        // Length 0 is included, so an empty message must also produce a readable symbol.
        for (int length : {0, 1, 5, 17, 48, 130, 600}) {
            const Message m = RandomBytes(random, length);
            EXPECT_TRUE(BothDecodersRead(Encode(m.input, word), m.expected))
                << std::hex << word << std::dec << " length " << length;
        }
    }
}

TEST(RoundTrip, Fnc1FirstGivesGs1) {
    const std::string gs1 = "0109501101530003"
                            "17150101"
                            "10AB-123";
    // The "~1" escape puts FNC1 in first position, which marks the message as GS1.
    const Encoded e = Encode("~1" + gs1, 0xFFFFFFFFu);
    ASSERT_EQ(e.status, S_OK);
    const oracle::ModuleMatrix m = ModulesOf(e.Pattern());
    const oracle::Decoded z = oracle::decodeWithZxing(m);
    ASSERT_TRUE(z.ok) << z.error;
    EXPECT_TRUE(z.gs1);
    EXPECT_EQ(z.symbologyIdentifier, "]d2");
    EXPECT_EQ(std::string(z.bytes.begin(), z.bytes.end()), gs1);
    const oracle::Decoded d = oracle::decodeWithDmtx(m);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_TRUE(d.gs1);
    // libdmtx is set to write GS for every FNC1, the one in first position included, so its bytes
    // start with 0x1D where zxing's do not.
    EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.end()), "\x1D" + gs1);
}

TEST(RoundTrip, StructuredAppendGivesPositionCountAndFileId) {
    // zxing reports the sequence index zero-based, so position 2 shows as index 1, with count 3
    // and file id "1234".
    const Encoded e = Encode("~2[2][1234][3]PART TWO", SizeWord(30, kSelectorAscii));
    ASSERT_EQ(e.status, S_OK);
    const oracle::Decoded z = oracle::decodeWithZxing(ModulesOf(e.Pattern()));
    ASSERT_TRUE(z.ok) << z.error;
    EXPECT_EQ(z.structuredAppendIndex, 1);
    EXPECT_EQ(z.structuredAppendCount, 3);
    EXPECT_EQ(z.structuredAppendId, "1234");
    EXPECT_EQ(std::string(z.bytes.begin(), z.bytes.end()), "PART TWO");
}

TEST(RoundTrip, ReaderProgramming) {
    const Encoded e = Encode("~3SETUP", 0xFFFFFFFFu);
    ASSERT_EQ(e.status, S_OK);
    const oracle::ModuleMatrix m = ModulesOf(e.Pattern());
    const oracle::Decoded z = oracle::decodeWithZxing(m);
    ASSERT_TRUE(z.ok) << z.error;
    EXPECT_TRUE(z.readerInit);
    EXPECT_EQ(std::string(z.bytes.begin(), z.bytes.end()), "SETUP");
    // libdmtx reports reader programming only from the first data codeword, so this also checks
    // that codeword's placement.
    EXPECT_TRUE(oracle::decodeWithDmtx(m).readerInit);
}

// ECI 358's second value codeword is 232; every scheme must keep it a raw codeword, not FNC1.
TEST(RoundTrip, EciValuesReachTheDecoder) {
    for (int eci : {3, 26, 127, 358, 16383, 811799}) {
        char escape[16];
        // The value is zero-padded to six digits, so ECI 3 becomes "~7000003".
        std::snprintf(escape, sizeof escape, "~7%06d", eci);
        for (unsigned word : {0xFFFFFFFFu, SizeWord(30, kSelectorAscii), SizeWord(30, 8)}) {
            const Encoded e = Encode(std::string(escape) + "ABCDEFGHIJKLMNOP", word);
            ASSERT_EQ(e.status, S_OK) << eci;
            const oracle::Decoded z = oracle::decodeWithZxing(ModulesOf(e.Pattern()));
            ASSERT_TRUE(z.ok) << eci << ": " << z.error;
            EXPECT_EQ(z.eci, eci);
            EXPECT_EQ(std::string(z.bytes.begin(), z.bytes.end()), "ABCDEFGHIJKLMNOP") << eci;
        }
    }
}

// Every selector, every kind of size request, data of each class a scheme is made for: whatever
// encodes must read back exactly; whatever does not must fail with one of the encoder's codes.
TEST(RoundTrip, EverySelectorWithDataOfEveryClass) {
    // Each alphabet is aimed at one encodation scheme, and the mixed byte string brings in values
    // above 127 and control codes.
    const std::string classes[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ",
        "abcdefghijklmnopqrstuvwxyz 0123456789",
        "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^",
        std::string("\x80\x9F\xA0\xC4\xE9\xFF\x01\x7F", 8),
        "0123456789",
    };
    const int sizeBytes[] = {30, 31, 2, 26};
    std::mt19937 random(3);
    int decoded = 0;
    for (int selector : {0, 1, 2, 3, 4, 5, 6, 8}) {
        for (const std::string& alphabet : classes) {
            for (int sizeByte : sizeBytes) {
                for (bool exact : {false, true}) {
                    for (int length : {1, 2, 3, 4, 5, 9, 16, 31, 70}) {
                        Message m = RandomFrom(random, alphabet, length);
                        // About a quarter of longer messages get an FNC1 and three more characters
                        // in the middle.
                        if (length > 8 && random() % 4 == 0) {
                            m.AddFnc1();
                            m.AddText(alphabet.substr(0, 3));
                        }
                        const Encoded e = Encode(m.input, SizeWord(sizeByte, selector, exact));
                        if (e.status != S_OK) {
                            const int number = e.status & 0xFFFF;
                            // A failure counts only when its upper 16 bits are 0x80510000 and its
                            // lower 16 bits are 1, 3 or 100; any other status fails the test.
                            EXPECT_TRUE((e.status & 0xFFFF0000) == 0x80510000 &&
                                        (number == 1 || number == 3 || number == 100))
                                << std::hex << e.status;
                            // Failed encodes are skipped, so only symbols that encode are read
                            // back.
                            continue;
                        }
                        ++decoded;
                        EXPECT_TRUE(BothDecodersRead(e, m.expected))
                            << "selector " << selector << " size " << sizeByte << " exact " << exact
                            << " input '" << m.input << "'";
                    }
                }
            }
        }
    }
    // Makes sure enough combinations actually encode, so the read-back checks are not left mostly
    // empty.
    EXPECT_GT(decoded, 1500);
}
