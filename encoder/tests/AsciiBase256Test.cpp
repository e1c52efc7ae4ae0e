/*
 * Checks the codewords the encodation builder writes under fixed ASCII and Base 256 policies,
 * mostly as named parameter cases run through RunBuilder. Further tests cover the Base 256 length
 * field, the capacity limits, policies that make no progress, the latch codewords, the character
 * class predicates and EDIFACT quad packing.
 */
#include "support/BuilderFixture.h"

#include <gtest/gtest.h>

using namespace tilvane2::dmtxencode;
using testsupport::Entries;
using testsupport::RunBuilder;
using Codewords = std::vector<std::uint8_t>;

struct SchemeCase {
    const char* name;
    std::vector<InputEntry> entries;
    EncodationPolicy policy;
    Codewords expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const SchemeCase& c) {
    return os << c.name;
}

class SchemeCodewords : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(SchemeCodewords, EncodeAsExpected) {
    const SchemeCase& c = GetParam();
    EXPECT_EQ(RunBuilder(c.entries, c.policy).codewords, c.expected);
}

// The expected ASCII values follow the test data: a digit pair is its value plus 130 ("12" gives
// 142), a byte below 128 is itself plus 1 ('A' gives 66), and a byte from 128 is 235 then the byte
// minus 127 (200 gives 235, 73); FNC1 is 232 while a raw codeword is written as given.
INSTANTIATE_TEST_SUITE_P(
    AsciiAndBase256, SchemeCodewords,
    ::testing::Values(
        SchemeCase{"DigitPairs", Entries("123456"), FixedAsciiPolicy, {142, 164, 186}},
        SchemeCase{"NoPairAcrossLetter", Entries("1A"), FixedAsciiPolicy, {50, 66}},
        SchemeCase{"OddDigitRun", Entries("12345"), FixedAsciiPolicy, {142, 164, 54}},
        SchemeCase{"UpperShift200", {200}, FixedAsciiPolicy, {235, 73}},
        SchemeCase{"UpperShift128", {128}, FixedAsciiPolicy, {235, 1}},
        SchemeCase{"Byte127", {127}, FixedAsciiPolicy, {128}},
        SchemeCase{"Nul", {0}, FixedAsciiPolicy, {1}},
        SchemeCase{"Fnc1", {kFnc1Entry}, FixedAsciiPolicy, {232}},
        SchemeCase{"RawCodeword", {RawCodewordEntry(42)}, FixedAsciiPolicy, {42}},
        SchemeCase{"RawCodeword232IsNotFnc1", {RawCodewordEntry(232)}, FixedAsciiPolicy, {232}},
        SchemeCase{"Base256TwoBytes", Entries("ab"), FixedBase256Policy, {231, 46, 34, 185}},
        SchemeCase{"Empty", {}, FixedBase256Policy, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// At 250 bytes the length field becomes two codewords, 250/250+249 = 250 and 250%250 = 0, each
// randomised at its position (2 and 3); at 249 bytes it stays one codeword.
TEST(Base256, LengthFieldTakesTwoCodewordsFrom250) {
    const auto run250 = RunBuilder(std::vector<InputEntry>(250, 'x'), FixedBase256Policy).codewords;
    ASSERT_EQ(run250.size(), 1u + 2u + 250u);
    EXPECT_EQ(run250[0], 231);
    EXPECT_EQ(run250[1], Randomise255(250 / 250 + 249, 2));
    EXPECT_EQ(run250[2], Randomise255(250 % 250, 3));
    EXPECT_EQ(run250[1], 38);
    EXPECT_EQ(run250[2], 193);

    const auto run249 = RunBuilder(std::vector<InputEntry>(249, 'x'), FixedBase256Policy).codewords;
    ASSERT_EQ(run249.size(), 1u + 1u + 249u);
    EXPECT_EQ(run249[1], Randomise255(249, 2));
}

// The latch, the two-codeword length field and the longest run together fill exactly
// kMaxDataCodewords, so one more byte overflows.
TEST(Base256, LongestRunFillsTheLargestSymbolAndOneMoreThrows) {
    const auto full = RunBuilder(std::vector<InputEntry>(kMaxBase256Run, 'x'), FixedBase256Policy);
    EXPECT_EQ(full.codewords.size(), static_cast<std::size_t>(kMaxDataCodewords));
    EXPECT_THROW(RunBuilder(std::vector<InputEntry>(kMaxBase256Run + 1, 'x'), FixedBase256Policy),
                 EncodationBuilder::out_of_capacity_error);
}

// Base 256 cannot hold FNC1 or a raw codeword, and a policy that keeps choosing it never moves
// past that entry, so the builder gives up after its retry limit.
TEST(Base256, NonByteEntryWithFixedPolicyMakesNoProgress) {
    EXPECT_THROW(RunBuilder({'a', kFnc1Entry}, FixedBase256Policy),
                 EncodationBuilder::policy_toomany_retries);
    EXPECT_THROW(RunBuilder({RawCodewordEntry(241), RawCodewordEntry(4)}, FixedBase256Policy),
                 EncodationBuilder::policy_toomany_retries);
}

// The extra arguments start the builder with kMaxDataCodewords - 1 codewords written: a
// single-codeword 'A' still fits, but an upper shift pair does not.
TEST(Ascii, UpperShiftWithoutRoomForItsSecondCodewordThrows) {
    // 1557 codewords already written: 235 fits, its second codeword does not.
    EXPECT_THROW(RunBuilder({200}, FixedAsciiPolicy, -1, true, kMaxDataCodewords - 1),
                 EncodationBuilder::out_of_capacity_error);
    EXPECT_EQ(RunBuilder({'A'}, FixedAsciiPolicy, -1, true, kMaxDataCodewords - 1).codewords,
              Codewords{66});
}

// Base 256 and ASCII are both expected to give 231 here.
TEST(Frame, LatchCodewords) {
    EXPECT_EQ(LatchCodeword(kSchemeC40), 230);
    EXPECT_EQ(LatchCodeword(kSchemeText), 239);
    EXPECT_EQ(LatchCodeword(kSchemeX12), 238);
    EXPECT_EQ(LatchCodeword(kSchemeEdifact), 240);
    EXPECT_EQ(LatchCodeword(kSchemeBase256), 231);
    EXPECT_EQ(LatchCodeword(kSchemeAscii), 231);
}

// In these cases C40 rejects lowercase, '[' and bytes above 127, Text holds lowercase instead of
// uppercase, and X12 holds 13. FNC1 is neither a digit nor raw, and a raw 232 is not FNC1 even
// though FNC1 is written as 232 in ASCII.
TEST(Frame, CharacterClasses) {
    EXPECT_FALSE(IsC40Native('z'));
    EXPECT_FALSE(IsC40Native('['));
    EXPECT_FALSE(IsC40Native(0xE9));
    EXPECT_TRUE(IsC40Native('Z'));
    EXPECT_TRUE(IsTextNative('z'));
    EXPECT_FALSE(IsTextNative('Z'));
    EXPECT_TRUE(IsX12Native(13));
    EXPECT_FALSE(IsX12Native('a'));
    EXPECT_FALSE(IsDigit(kFnc1Entry));
    EXPECT_FALSE(IsRawCodeword(kFnc1Entry));
    EXPECT_TRUE(IsRawCodeword(RawCodewordEntry(232)));
    EXPECT_FALSE(IsFnc1(RawCodewordEntry(232)));
}

// Four 6-bit values form 24 bits, written high byte first: (1,2,3,4) gives 0x0420C4, that is 4,
// 32, 196. The later quads are expected to write only two and one codewords, for a count of 6.
TEST(Frame, EdifactQuadWritesUpToThreeCodewords) {
    std::vector<InputEntry> none;
    InputCursor cursor{none.data(), 0, 0};
    std::uint8_t buffer[kCodewordBufferSize];
    EncodationBuilder b(cursor, -1, true, buffer, 0, FixedAsciiPolicy);
    b.PutEdifactQuad(1, 2, 3, 4);
    b.PutEdifactQuad(5, 31, 0, 0);
    b.PutEdifactQuad(31, 0, 0, 0);
    ASSERT_EQ(b.count, 3 + 2 + 1);
    const std::uint32_t first = 1u << 18 | 2u << 12 | 3u << 6 | 4u;
    EXPECT_EQ(buffer[0], first >> 16);
    EXPECT_EQ(buffer[1], (first >> 8) & 0xFF);
    EXPECT_EQ(buffer[2], first & 0xFF);
    const std::uint32_t second = 5u << 18 | 31u << 12;
    EXPECT_EQ(buffer[3], second >> 16);
    EXPECT_EQ(buffer[4], (second >> 8) & 0xFF);
    EXPECT_EQ(buffer[5], (31u << 18) >> 16);
}

// From ASCII this policy latches to Base 256, from Base 256 it leaves for X12 at once.
EncodationScheme Base256ThenX12(EncodationScheme current, const InputCursor&) {
    return current == kSchemeAscii ? kSchemeBase256 : kSchemeX12;
}

// From Base 256 this policy returns to ASCII at once, so with nothing written in between the two
// schemes alternate without progress.
EncodationScheme Base256ThenAscii(EncodationScheme current, const InputCursor&) {
    return current == kSchemeAscii ? kSchemeBase256 : kSchemeAscii;
}

// An empty Base 256 field would read as "to the end of the symbol"; no such field is written.
TEST(Base256, RunThatHoldsNothingWritesNoField) {
    const auto x12 = RunBuilder(Entries("ABC"), Base256ThenX12).codewords;
    EXPECT_EQ(x12, (Codewords{238, 89, 233}));
    EXPECT_THROW(RunBuilder(Entries("AB"), Base256ThenAscii),
                 EncodationBuilder::policy_toomany_retries);
}
