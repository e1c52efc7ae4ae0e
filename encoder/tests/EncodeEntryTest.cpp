/*
 * Exercises the public encode entry through the Encode and EncodeBytes helpers. It covers how a
 * SizeWord-built word selects a size, a scheme selector and the exact flag, and which words are
 * refused. It also covers how empty, null and oversized input come out, and how the returned
 * result object handles QueryInterface, reference counts and user data. Results are checked by
 * size id, data codeword count and module pattern against SymbolRecord. A seeded random sweep
 * checks that any bytes and any word end in S_OK or one of the listed error codes.
 */
#include "support/Encoded.h"

#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace tilvane2;
using namespace tilvane2::dmtxencode;
using namespace testsupport;
using Codewords = std::vector<std::uint8_t>;

TEST(SizeIdWord, ExactSizeRefusesDataTooLargeForIt) {
    const std::string data = "ABCDEFG"; // seven ASCII codewords
    // Size 0 holds three codewords, so with the exact flag set the seven codewords are refused.
    EXPECT_EQ(Encode(data, SizeWord(0, kSelectorAscii, true)).status, kErrorNoSymbolFits);
    // Without the exact flag the same size byte is only a starting point, and the encoder grows
    // the symbol to fit.
    const Encoded grown = Encode(data, SizeWord(0, kSelectorAscii));
    ASSERT_EQ(grown.status, S_OK);
    EXPECT_EQ(grown.result->GetSizeID(), 2);
}

TEST(SizeIdWord, AutomaticSizeBytesAllGiveTheSmallestSquare) {
    const std::string data(40, 'a');
    // Size bytes 30, 32, 100 and 255 all act as an automatic square choice, and the exact flag
    // changes nothing for them.
    for (int sizeByte : {30, 32, 100, 255}) {
        for (bool exact : {false, true}) {
            const Encoded e = Encode(data, SizeWord(sizeByte, kSelectorAscii, exact));
            ASSERT_EQ(e.status, S_OK) << sizeByte;
            EXPECT_EQ(e.result->GetSizeID(), 8) << sizeByte; // 26x26 holds 44
        }
    }
}

TEST(SizeIdWord, AutoAnyPrefersRectangles) {
    // Size byte 31 takes the smallest symbol of either shape: five codewords pick id 24, six pick
    // id 25, and fifty pick square id 9.
    EXPECT_EQ(Encode("ABCDE", SizeWord(31, kSelectorAscii)).result->GetSizeID(), 24);
    EXPECT_EQ(Encode("ABCDEF", SizeWord(31, kSelectorAscii)).result->GetSizeID(), 25);
    EXPECT_EQ(Encode(std::string(50, 'x'), SizeWord(31, kSelectorAscii)).result->GetSizeID(), 9);
}

TEST(SizeIdWord, InvalidSelectorsFailWithoutTouchingTheResult) {
    // The selector sits in bits 8 to 11 of the word, and selectors 7, 9, 10, 11 and 15 are refused
    // even when other bits are set. The sentinel is only compared afterwards and is never
    // dereferenced.
    for (unsigned word : {0x0700u, 0x0900u, 0x0F00u, 0x8A05u, 0x12340B00u}) {
        auto* sentinel = reinterpret_cast<IDmtxEncodeResult*>(0x1234);
        IDmtxEncodeResult* result = sentinel;
        EXPECT_EQ(EncodeBytes(reinterpret_cast<const unsigned char*>("A"), 1,
                              static_cast<int>(word), &result),
                  kErrorInvalidScheme)
            << std::hex << word;
        EXPECT_EQ(result, sentinel);
    }
}

TEST(SizeIdWord, IgnoredBitsPlayNoPart) {
    const Encoded plain = Encode("HELLO", SizeWord(3, kSelectorAscii));
    // Bits 12 to 14 and 16 upward are set here, yet the size and codewords must match the plain
    // word.
    const Encoded noisy = Encode("HELLO", SizeWord(3, kSelectorAscii) | 0x7000u | 0xABCD0000u);
    ASSERT_EQ(noisy.status, S_OK);
    EXPECT_EQ(noisy.result->GetSizeID(), plain.result->GetSizeID());
    EXPECT_EQ(noisy.Codewords(), plain.Codewords());
}

TEST(SizeIdWord, RectangleRequestGrowsThroughRectanglesThenSquares) {
    // Size byte 26 starts among rectangles: 23 codewords grow to id 28, and 50 go on to square id
    // 9. With the exact flag, the same 23 codewords are refused.
    EXPECT_EQ(Encode(std::string(23, 'x'), SizeWord(26, kSelectorAscii)).result->GetSizeID(), 28);
    EXPECT_EQ(Encode(std::string(50, 'x'), SizeWord(26, kSelectorAscii)).result->GetSizeID(), 9);
    EXPECT_EQ(Encode(std::string(23, 'x'), SizeWord(26, kSelectorAscii, true)).status,
              kErrorNoSymbolFits);
}

TEST(EncodeBytes, EmptyDataGivesAPaddedTenByTen) {
    const Encoded e = Encode("", SizeWord(0, kSelectorAscii));
    ASSERT_EQ(e.status, S_OK);
    EXPECT_EQ(e.result->GetSizeID(), 0);
    // Empty data still fills the three codewords of size 0: pad 129 followed by two further
    // codewords.
    EXPECT_EQ(e.Codewords(), (Codewords{129, 175, 70}));
}

// The example of ISO/IEC 16022: "123456" in a 10x10 (zint's writer draws the same modules).
TEST(EncodeBytes, StandardExample123456) {
    const Encoded e = Encode("123456", SizeWord(0, kSelectorAscii, true));
    ASSERT_EQ(e.status, S_OK);
    // Digit pairs encode as 130 plus their value, so 12, 34 and 56 give 142, 164 and 186.
    EXPECT_EQ(e.Codewords(), (Codewords{142, 164, 186}));
    // The expected modules, row 0 first, with '1' for a dark module.
    const char* const rows[10] = {"1010101010", "1100101101", "1100000100", "1100011101",
                                  "1100001000", "1000001111", "1110110000", "1111011001",
                                  "1001110100", "1111111111"};
    I2DBitPattern* p = e.Pattern();
    for (int r = 0; r < 10; ++r) {
        std::string row;
        for (int c = 0; c < 10; ++c) {
            row += p->GetModule(r, c) ? '1' : '0';
        }
        EXPECT_EQ(row, rows[r]) << "row " << r;
    }
}

TEST(EncodeBytes, NullPointers) {
    // A null out pointer fails with E_POINTER before any encoding.
    EXPECT_EQ(EncodeBytes(reinterpret_cast<const unsigned char*>("A"), 1, SizeWord(0, 5), nullptr),
              E_POINTER);
    IDmtxEncodeResult* result = nullptr;
    // Null data with a nonzero length also fails and leaves result null. With zero length, null
    // data is accepted and gives a result that must be released.
    EXPECT_EQ(EncodeBytes(nullptr, 5, static_cast<int>(SizeWord(0, 5)), &result), E_POINTER);
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(EncodeBytes(nullptr, 0, static_cast<int>(SizeWord(0, 5)), &result), S_OK);
    result->Release();
}

TEST(EncodeBytes, TooMuchDataFails) {
    // 3116 digits pair into 1558 codewords and fit. One more digit needs a 1559th codeword and
    // fails, just as 1559 letters do.
    EXPECT_EQ(Encode(std::string(1559, 'x'), SizeWord(30, kSelectorAscii)).status,
              kErrorDataTooLong);
    EXPECT_EQ(Encode(std::string(3117, '1'), SizeWord(30, kSelectorAscii)).status,
              kErrorDataTooLong);
    EXPECT_EQ(Encode(std::string(3116, '1'), SizeWord(30, kSelectorAscii)).status, S_OK);
    EXPECT_EQ(Encode("~1", SizeWord(30, kSelectorBase256)).status, kErrorNoProgress);
}

TEST(ResultObject, CountsCornersAndCodewordsForEverySize) {
    // Encodes 'A' into each size with the exact flag. The result must then report exactly that id
    // and that size's dataCodewords, with the top-left corner dark, the top-right light and the
    // bottom-right dark.
    for (int id = 0; id < kSymbolSizeCount; ++id) {
        const Encoded e = Encode("A", SizeWord(id, kSelectorAscii, true));
        ASSERT_EQ(e.status, S_OK) << id;
        const SymbolAttributes& s = SymbolRecord(id);
        EXPECT_EQ(e.result->GetSizeID(), id);
        EXPECT_EQ(e.result->GetCodewordCount(), s.dataCodewords);
        I2DBitPattern* p = e.Pattern();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetRows(), s.symbolRows);
        EXPECT_EQ(p->GetCols(), s.symbolCols);
        EXPECT_TRUE(p->GetModule(0, 0)) << id;
        EXPECT_FALSE(p->GetModule(0, s.symbolCols - 1)) << id;
        EXPECT_TRUE(p->GetModule(s.symbolRows - 1, s.symbolCols - 1)) << id;
    }
}

TEST(ResultObject, QueryInterfaceFollowsTheMap) {
    const Encoded e = Encode("A", SizeWord(0, kSelectorAscii));
    IDmtxEncodeResult* r = e.result.get();

    void* unknown = nullptr;
    void* pattern = nullptr;
    // IUnknown and I2DBitPattern resolve to the same pointer. IUserData leads back both to the
    // pattern and to the original result pointer.
    ASSERT_EQ(r->QueryInterface(IID_IUnknown, &unknown), S_OK);
    ASSERT_EQ(r->QueryInterface(IID_I2DBitPattern, &pattern), S_OK);
    EXPECT_EQ(unknown, pattern);

    void* userData = nullptr;
    void* back = nullptr;
    void* result = nullptr;
    ASSERT_EQ(static_cast<I2DBitPattern*>(pattern)->QueryInterface(IID_IUserData, &userData), S_OK);
    ASSERT_EQ(static_cast<IUserData*>(userData)->QueryInterface(IID_I2DBitPattern, &back), S_OK);
    ASSERT_EQ(static_cast<IUserData*>(userData)->QueryInterface(IID_IDmtxEncodeResult, &result),
              S_OK);
    EXPECT_EQ(back, pattern);
    EXPECT_EQ(result, static_cast<void*>(r));

    // An IID the object does not know gives E_NOINTERFACE and leaves the out pointer as it was. A
    // null out pointer gives E_POINTER.
    const IID other = {0x12345678, 0x1, 0x2, {0, 1, 2, 3, 4, 5, 6, 7}};
    int marker = 0;
    void* untouched = &marker;
    EXPECT_EQ(r->QueryInterface(other, &untouched), E_NOINTERFACE);
    EXPECT_EQ(untouched, &marker);
    EXPECT_EQ(r->QueryInterface(IID_IUserData, nullptr), E_POINTER);

    // Five references were added above; the holder keeps the first.
    for (void* p : {unknown, pattern, userData, back, result}) {
        static_cast<IObjectBase*>(static_cast<I2DBitPattern*>(p))->Release();
    }
    // After the five releases, AddRef returning 2 and Release returning 1 confirm that the count
    // is back to the holder's single reference.
    EXPECT_EQ(r->AddRef(), 2u);
    EXPECT_EQ(r->Release(), 1u);
}

TEST(ResultObject, UserDataIsParkedNotOwned) {
    // Two stack ints serve as user data. Setting twice replaces the pointer, and releasing the
    // IUserData and then the result down to zero must leave both ints unchanged.
    int first = 1;
    int second = 2;
    IDmtxEncodeResult* r = nullptr;
    ASSERT_EQ(EncodeBytes(reinterpret_cast<const unsigned char*>("A"), 1,
                          static_cast<int>(SizeWord(0, 5)), &r),
              S_OK);
    void* p = nullptr;
    ASSERT_EQ(r->QueryInterface(IID_IUserData, &p), S_OK);
    auto* user = static_cast<IUserData*>(p);
    EXPECT_EQ(user->GetUserData(), nullptr);
    user->SetUserData(&first);
    user->SetUserData(&second);
    EXPECT_EQ(user->GetUserData(), &second);
    EXPECT_EQ(user->Release(), 1u);
    EXPECT_EQ(r->Release(), 0u);
    EXPECT_EQ(first + second, 3); // neither was freed or written
}

// Arbitrary bytes and SizeID words give S_OK or one of the encoder's codes, never a crash;
// the sanitizer build turns any overrun into a failure.
TEST(EncodeBytes, ArbitraryInputGivesOnlyKnownCodes) {
    // Every status the sweep produces must be in this set.
    const std::set<HRESULT> known = {S_OK,
                                     kErrorDataTooLong,
                                     kErrorInvalidScheme,
                                     kErrorNoSymbolFits,
                                     kErrorAppendMissingField,
                                     kErrorAppendNoControlBlock,
                                     kErrorAppendBadSequence,
                                     kErrorAppendBadTotal,
                                     kErrorAppendInvalidField,
                                     kErrorNoProgress};
    // A fixed seed makes any failing input repeat on the next run.
    std::mt19937 random(2026);
    const std::string alphabet = "~~~~12[]dD7A0aZ \x01\xE9\xFF";
    for (int i = 0; i < 3000; ++i) {
        // Every tenth input runs up to 1999 bytes; the rest run up to 59.
        const int length = static_cast<int>(random() % (i % 10 == 0 ? 2000 : 60));
        std::string data(length, '\0');
        for (char& c : data) {
            // Two bytes in three come from an alphabet weighted toward '~' so that escapes are
            // reached; the others are any byte.
            c = random() % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        }
        // Three words in four keep only bits 0 to 11 and bit 15; the rest are fully random.
        const unsigned word = random() % 4 ? static_cast<unsigned>(random()) & 0x8FFF
                                           : static_cast<unsigned>(random());
        const Encoded e = Encode(data, word);
        EXPECT_TRUE(known.count(e.status)) << std::hex << e.status;
        if (e.status == S_OK) {
            // On success, the codeword count must equal the data capacity of the chosen size.
            EXPECT_EQ(e.result->GetCodewordCount(),
                      SymbolRecord(e.result->GetSizeID()).dataCodewords);
        }
    }
}
