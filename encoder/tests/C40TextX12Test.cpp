/*
 * Checks the C40, Text and X12 steps end to end through RunBuilder. RunBuilder takes the input
 * entries, a fixed scheme policy, a starting size id and whether the symbol may grow, and returns
 * the codewords and a decided size id. Each TripletCase row fixes those inputs and the exact
 * codewords, so the latch (230 C40, 239 Text, 238 X12), the packed triplets, the unlatch 254 and
 * any ASCII tail are checked together. The last tests call C40Values and TextValues directly to
 * bound the values each byte yields.
 */
#include "support/BuilderFixture.h"

#include "tilvane2/dmtxencode/C40TextValues.h"

#include <gtest/gtest.h>

using namespace tilvane2::dmtxencode;
using testsupport::Entries;
using testsupport::RunBuilder;
using Codewords = std::vector<std::uint8_t>;

namespace {

// sizeId -1 with mayGrow true lets the run pick the size. decidedSizeId is the value
// run.decidedSizeId must equal, and that includes -1.
struct TripletCase {
    const char* name;
    std::vector<InputEntry> entries;
    EncodationPolicy policy;
    int sizeId;
    bool mayGrow;
    Codewords expected;
    int decidedSizeId;
};

// Prints only the row name, so gtest messages and parameter listings name the failing case.
std::ostream& operator<<(std::ostream& os, const TripletCase& c) {
    return os << c.name;
}

} // namespace

class TripletSchemes : public ::testing::TestWithParam<TripletCase> {};

TEST_P(TripletSchemes, EncodeAsExpected) {
    const TripletCase& c = GetParam();
    const auto run = RunBuilder(c.entries, c.policy, c.sizeId, c.mayGrow);
    EXPECT_EQ(run.codewords, c.expected);
    EXPECT_EQ(run.decidedSizeId, c.decidedSizeId);
}

// Each triplet packs values v1, v2, v3 as 1600*v1+40*v2+v3+1 and splits the result into two
// codewords. A, I, M (14, 22, 26) give 23307 = 91*256+11. A lone pair A, B is padded with value 0
// and gives 23001 = 89*256+217. FNC1 becomes Shift 2 value 27, so 1, 27, 14 give 2695 =
// 10*256+135. A single leftover value leaves by unlatch 254 and then ASCII 'A'+1 = 66, except in
// the size-2 row, whose eight codewords end in 66 without 254.
INSTANTIATE_TEST_SUITE_P(
    EndRulesAndEscapes, TripletSchemes,
    ::testing::Values(
        TripletCase{"C40FillsTenByTen", Entries("AIM"), FixedC40Policy, -1, true, {230, 91, 11}, 0},
        TripletCase{
            "C40PairPaddedWithShift1", Entries("AB"), FixedC40Policy, -1, true, {230, 89, 217}, 0},
        TripletCase{
            "C40LastValueAfterUnlatch", Entries("A"), FixedC40Policy, -1, true, {230, 254, 66}, 0},
        TripletCase{"C40LastValueInTwelveByTwelve",
                    Entries("AIMB"),
                    FixedC40Policy,
                    -1,
                    true,
                    {230, 91, 11, 254, 67},
                    1},
        TripletCase{"C40LastValueWithoutUnlatch",
                    Entries("AIMAIMAIMA"),
                    FixedC40Policy,
                    -1,
                    true,
                    {230, 91, 11, 91, 11, 91, 11, 66},
                    2},
        TripletCase{
            "TextFillsTenByTen", Entries("aim"), FixedTextPolicy, -1, true, {239, 91, 11}, 0},
        TripletCase{"X12UnlatchesForTheLastValue",
                    Entries("ABC*"),
                    FixedX12Policy,
                    -1,
                    true,
                    {238, 89, 233, 254, 43},
                    -1},
        TripletCase{"C40Fnc1IsShift2Value27",
                    {kFnc1Entry, 'A'},
                    FixedC40Policy,
                    -1,
                    true,
                    {230, 10, 135},
                    0},
        TripletCase{"X12Fnc1EndsTheStep",
                    {'A', kFnc1Entry},
                    FixedX12Policy,
                    -1,
                    true,
                    {238, 254, 66, 232},
                    -1},
        TripletCase{"C40RawCodewordRewindsUnpackedEntries",
                    {'A', 'B', RawCodewordEntry(241), RawCodewordEntry(4)},
                    FixedC40Policy,
                    -1,
                    true,
                    {230, 254, 66, 67, 241, 4},
                    -1},
        TripletCase{"C40RawCodeword232StaysRaw",
                    {RawCodewordEntry(232), 'A'},
                    FixedC40Policy,
                    -1,
                    true,
                    {230, 254, 232, 66},
                    -1},
        TripletCase{"C40TripleThenRoomLeft",
                    Entries("AIM"),
                    FixedC40Policy,
                    1,
                    false,
                    {230, 91, 11, 254},
                    -1},
        TripletCase{"X12AsciiAfterLeavingPairsNoDigits",
                    Entries("ABa12"),
                    FixedX12Policy,
                    -1,
                    true,
                    {238, 254, 66, 67, 98, 50, 51},
                    -1},
        TripletCase{"C40ExactSizePairGetsPaddedTriple",
                    Entries("AIMAB"),
                    FixedC40Policy,
                    1,
                    false,
                    {230, 91, 11, 89, 217},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// 0xE9 is above 127, so both sets first emit Shift 2 value 30 and then encode 0xE9-128, which is
// 'i'. C40 needs Shift 3 and 9 for lowercase i, while Text has 'i' in its basic set as 22.
TEST(C40TextValues, ExtendedBytesTakeUpperShift) {
    ValueRecord c40;
    C40Values(0xE9, c40);
    EXPECT_EQ(std::vector<int>(c40.values, c40.values + c40.count),
              (std::vector<int>{1, 30, 2, 9}));
    ValueRecord text;
    TextValues(0xE9, text);
    EXPECT_EQ(std::vector<int>(text.values, text.values + text.count),
              (std::vector<int>{1, 30, 22}));
}

// Walks all 256 byte values through both tables. Each byte must yield one to four values, each
// below 40, because a triplet packs base-40 digits.
TEST(C40TextValues, EveryByteHasValuesInRange) {
    for (int e = 0; e < 256; ++e) {
        for (auto values : {C40Values, TextValues}) {
            ValueRecord r;
            values(static_cast<InputEntry>(e), r);
            ASSERT_GE(r.count, 1) << e;
            ASSERT_LE(r.count, 4) << e;
            for (int i = 0; i < r.count; ++i) {
                ASSERT_LT(r.values[i], 40) << e;
            }
            // A lone value is a native character, one of 3..39.
            if (r.count == 1) {
                EXPECT_GE(r.values[0], 3) << e;
            }
        }
    }
}

// Three-value entries keep the list's remainder, so packing can wait for many entries.
TEST(C40TextValues, LongUnpackedRunsStayInBounds) {
    // In C40, 'a' gives two values (Shift 3, then 1) and each 'A'+128 gives three (Shift 2, 30,
    // 14). The value count therefore stays at 2 mod 3 through all 501 entries, and nothing packs
    // before the end of the data.
    std::vector<InputEntry> entries{'a'};
    entries.insert(entries.end(), 500, static_cast<InputEntry>('A' + 128));
    // Only the absence of an exception is checked; the codewords are not compared.
    EXPECT_NO_THROW(RunBuilder(entries, FixedC40Policy));
}
