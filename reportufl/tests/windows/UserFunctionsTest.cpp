// The user functions called straight through the interface: chunk edges, bad fields and
// sizeIDs, null pointers, and the thread's string and error text after a failure.
#include "ExpectedStrings.h"
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace hesperline_test {
namespace {

// Used as the sizeID wherever a test wants an automatic square symbol; the selector cases also
// build their words on top of it.
constexpr long kAutoSquare = 30;
// A flag ORed into a sizeID: with it, forty sevens fail with kTooSmall while a single seven still
// encodes.
constexpr long kExactSize = 0x8000;
// These messages are compared exactly with what get_UFErrorText returns after an E_FAIL.
const wchar_t kTooLong[] = L"The data encoded exceeds the max capacity of a DataMatrix symbol.";
const wchar_t kInvalid[] = L"invalid parameter.";
const wchar_t kTooSmall[] = L"size parameter is too small.";

class UserFunctions : public ::testing::Test {
protected:
    // A fatal assertion here ends the test before its body runs, so no test body needs to check
    // object itself.
    void SetUp() override { ASSERT_EQ(server.NewObject(object), S_OK); }

    // Takes chunks by reference and passes its address, so a test can see whether a failing call
    // left its value alone.
    HRESULT Set(BSTR text, long sizeID, long& chunks) {
        return object->DataMatrixEncodeSet(text, sizeID, &chunks);
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void.
    std::wstring ErrorText() {
        Bstr text;
        EXPECT_EQ(object->get_UFErrorText(&text.b), S_OK);
        return text.text();
    }

    Server server;
    Ref<IGlyphwell4CR> object;
};

TEST_F(UserFunctions, SixDigitsMakeOneChunkOfThreeLines) {
    Bstr text(L"123456");
    long chunks = 0;
    ASSERT_EQ(Set(text.b, 0, chunks), S_OK);
    EXPECT_EQ(chunks, 1);
    Bstr first;
    EXPECT_EQ(object->DataMatrixEncodeGet(0, &first.b), S_OK);
    EXPECT_EQ(first.text(), ExpectedString("123456", 0));
    EXPECT_EQ(first.text().size(), 34u);
    Bstr second;
    // Chunk 1 is the first number past the count of 1. It answers S_FALSE, yet still sets the out
    // BSTR to a non-null empty string.
    EXPECT_EQ(object->DataMatrixEncodeGet(1, &second.b), S_FALSE);
    ASSERT_NE(second.b, nullptr);
    EXPECT_EQ(second.text(), L"");
}

TEST_F(UserFunctions, TheLargestSymbolTakesTwentyTwoChunks) {
    std::string digits;
    // 150 repetitions of ten digits give 1500 digits for sizeID 23.
    for (int i = 0; i < 150; ++i) {
        digits += "0123456789";
    }
    Bstr text(std::wstring(digits.begin(), digits.end()));
    long chunks = 0;
    ASSERT_EQ(Set(text.b, 23, chunks), S_OK);
    EXPECT_EQ(chunks, 22);
    const std::wstring joined = JoinedChunks(object.p, chunks);
    EXPECT_EQ(joined.size(), 5254u);
    EXPECT_EQ(joined, ExpectedString(digits, 23));
    Bstr last;
    // Chunk 21 is the last valid number and holds only a 4-character tail.
    EXPECT_EQ(object->DataMatrixEncodeGet(21, &last.b), S_OK);
    EXPECT_EQ(last.text().size(), 4u);
}

TEST_F(UserFunctions, ChunkNumbersOutsideTheStringGiveAnEmptyString) {
    Bstr text(L"HESPERLINE");
    long chunks = 0;
    ASSERT_EQ(Set(text.b, 9, chunks), S_OK);
    ASSERT_EQ(chunks, 2);
    // -1 and LONG_MIN lie below chunk 0, 2 equals the count and so is the first number past the
    // end, and LONG_MAX probes the top of the range.
    for (long number : {-1L, 2L, 3L, 8L, LONG_MAX, LONG_MIN}) {
        Bstr chunk(L"left by the caller"); // freed by the call
        EXPECT_EQ(object->DataMatrixEncodeGet(number, &chunk.b), S_FALSE) << number;
        ASSERT_NE(chunk.b, nullptr) << number;
        EXPECT_EQ(chunk.text(), L"") << number;
    }
    // The out-of-range reads must leave the kept string as it was.
    EXPECT_EQ(JoinedChunks(object.p, chunks), ExpectedString("HESPERLINE", 9));
}

TEST_F(UserFunctions, NullOutPointersGiveEPointer) {
    Bstr text(L"1");
    EXPECT_EQ(object->DataMatrixEncodeSet(text.b, 0, nullptr), E_POINTER);
    EXPECT_EQ(object->DataMatrixEncodeSet_RAS(text.b, 0, nullptr), E_POINTER);
    EXPECT_EQ(object->DataMatrixEncodeGet(0, nullptr), E_POINTER);
    EXPECT_EQ(object->get_UFErrorText(nullptr), E_POINTER);
    EXPECT_EQ(object->get_UFPrefixFunctions(nullptr), E_POINTER);
    // prefix starts TRUE so the check below proves the call writes FALSE.
    VARIANT_BOOL prefix = VARIANT_TRUE;
    EXPECT_EQ(object->get_UFPrefixFunctions(&prefix), S_OK);
    EXPECT_EQ(prefix, VARIANT_FALSE);
}

TEST_F(UserFunctions, ANullFieldEncodesLikeAnEmptyOne) {
    long chunks = 0;
    // A null BSTR must join to the same string as an explicit empty BSTR, and both must match the
    // expected encoding of "".
    ASSERT_EQ(Set(nullptr, kAutoSquare, chunks), S_OK);
    const std::wstring fromNull = JoinedChunks(object.p, chunks);
    Bstr empty(L"");
    ASSERT_EQ(Set(empty.b, kAutoSquare, chunks), S_OK);
    EXPECT_EQ(JoinedChunks(object.p, chunks), fromNull);
    EXPECT_EQ(fromNull, ExpectedString("", kAutoSquare));
}

// Every failure answers E_FAIL with its text and leaves the kept string and chunk count as
// they were.
TEST_F(UserFunctions, BadFieldsAndSizeIdsFailWithTheirTextAndKeepTheString) {
    // A successful Set comes first, so every failing case can show this string and keptChunks
    // survive it.
    Bstr kept(L"kept");
    long keptChunks = 0;
    ASSERT_EQ(Set(kept.b, kAutoSquare, keptChunks), S_OK);
    const std::wstring keptString = JoinedChunks(object.p, keptChunks);

    // 1 << 20 gives 1048576 ASCII letters and 1 << 19 gives 524288 euro signs outside Latin-1;
    // both exceed capacity under kAutoSquare.
    const std::wstring megabyte(1 << 20, L'A');
    const std::wstring megabyteOfEuros(1 << 19, L'\u20AC');
    const std::wstring forty(40, L'7');
    // text is a reference; the strings it binds to are declared above and outlive the loop.
    struct Case {
        const char* what;
        const std::wstring& text;
        long sizeID;
        const wchar_t* message;
    };
    // Selector cases put 7, 9, 12 or 15 in bits 8 to 11 over kAutoSquare. The last case is 0x1E
    // (30) in the low byte and 0x0F next, with 0xFFFF in the high word making the long negative.
    const Case cases[] = {
        {"a megabyte", megabyte, kAutoSquare, kTooLong},
        {"a megabyte above Latin-1", megabyteOfEuros, kAutoSquare, kTooLong},
        {"too long for its exact size", forty, 0 | kExactSize, kTooSmall},
        {"too long for an exact rectangle", forty, 24 | kExactSize, kTooSmall},
        {"selector 7", forty, kAutoSquare | 7 << 8, kInvalid},
        {"selector 9", forty, kAutoSquare | 9 << 8, kInvalid},
        {"selector 12", forty, kAutoSquare | 12 << 8, kInvalid},
        {"selector 15", forty, kAutoSquare | 15 << 8, kInvalid},
        {"selector 15 with a negative word", forty, static_cast<long>(0xFFFF0F1Eu), kInvalid},
    };
    for (const Case& c : cases) {
        Bstr text(c.text);
        // -7 is a sentinel; the check after the call proves a failure leaves the count untouched.
        long chunks = -7;
        EXPECT_EQ(Set(text.b, c.sizeID, chunks), E_FAIL) << c.what;
        EXPECT_EQ(chunks, -7) << c.what;
        EXPECT_EQ(ErrorText(), c.message) << c.what;
        EXPECT_EQ(JoinedChunks(object.p, keptChunks), keptString) << c.what;
    }
}

TEST_F(UserFunctions, SizeBytesAboveTheSizesAndTheWholeAutoWordsEncode) {
    struct Case {
        const char* what;
        long sizeID;
    };
    // Size bytes 32 and 255, whole words -1 and -2, and high bits over kAutoSquare all succeed;
    // the expected string is built from the same sizeID.
    const Case cases[] = {
        {"size byte 32", 32},
        {"size byte 255", 255},
        {"whole word -1", -1},
        {"whole word -2", -2},
        {"high bits", 0x7FFF0000 | kAutoSquare},
    };
    for (const Case& c : cases) {
        Bstr text(L"SIZES 123");
        long chunks = 0;
        ASSERT_EQ(Set(text.b, c.sizeID, chunks), S_OK) << c.what;
        EXPECT_EQ(JoinedChunks(object.p, chunks), ExpectedString("SIZES 123", c.sizeID)) << c.what;
    }
}

TEST_F(UserFunctions, TheErrorTextLastsUntilTheNextFailureOrPut) {
    EXPECT_EQ(ErrorText(), L"") << "a fresh thread";
    Bstr tooLong(std::wstring(40, L'7'));
    long chunks = 0;
    ASSERT_EQ(Set(tooLong.b, kExactSize, chunks), E_FAIL);
    Bstr fits(L"7");
    ASSERT_EQ(Set(fits.b, kExactSize, chunks), S_OK);
    EXPECT_EQ(ErrorText(), kTooSmall) << "a success clears nothing";

    // A null put returns S_OK but leaves the text; a non-null put replaces it outright.
    EXPECT_EQ(object->put_UFErrorText(nullptr), S_OK);
    EXPECT_EQ(ErrorText(), kTooSmall) << "a null put changes nothing";
    Bstr letter(L"Q");
    EXPECT_EQ(object->put_UFErrorText(letter.b), S_OK);
    EXPECT_EQ(ErrorText(), L"Q");
}

} // namespace
} // namespace hesperline_test
