/*
 * Checks the EDIFACT steps through RunBuilder with FixedEdifactPolicy: after latch 240, four 6-bit
 * values pack into three codewords. It also checks the end rules that follow, such as ASCII with
 * no unlatch when one codeword is left, and groups closed with 31. AsciiTailCodewords is tested
 * directly: it sizes the ASCII tail without moving the cursor. A last test shows an exact size
 * that is too small failing.
 */
#include "support/BuilderFixture.h"
#include "support/Encoded.h"

#include "tilvane2/dmtxencode/EndOfData.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"

#include <gtest/gtest.h>

using namespace tilvane2::dmtxencode;
using testsupport::Entries;
using testsupport::RunBuilder;
using Codewords = std::vector<std::uint8_t>;

namespace {

struct EdifactCase {
    std::string data;
    Codewords expected;
    int decidedSizeId;
};

std::ostream& operator<<(std::ostream& os, const EdifactCase& c) {
    return os << "'" << c.data << "'";
}

} // namespace

class EdifactEndRules : public ::testing::TestWithParam<EdifactCase> {};

TEST_P(EdifactEndRules, EncodeAsExpected) {
    const auto run = RunBuilder(Entries(GetParam().data), FixedEdifactPolicy);
    EXPECT_EQ(run.codewords, GetParam().expected);
    EXPECT_EQ(run.decidedSizeId, GetParam().decidedSizeId);
}

// A, B, C and D take the 6-bit values 1 to 4, so 000001 000010 000011 000100 regroups as the bytes
// 4, 32, 196. With one codeword left in size 1, a last E goes out as ASCII 70 with no unlatch. In
// ABCDEF, E and F plus two 31s give 20, 103, 223.
INSTANTIATE_TEST_SUITE_P(
    Edifact, EdifactEndRules,
    ::testing::Values(EdifactCase{"ABCDEF", {240, 4, 32, 196, 20, 103, 223}, -1},
                      EdifactCase{"ABCD", {240, 4, 32, 196, 129}, 1},
                      EdifactCase{"ABCDE", {240, 4, 32, 196, 70}, 1},
                      EdifactCase{"ab", {240, 98, 99}, 0},
                      EdifactCase{"ABCDc", {240, 4, 32, 196, 100}, 1},
                      EdifactCase{"ABc", {240, 4, 39, 223, 240, 125, 240, 100}, 2},
                      EdifactCase{"A", {240, 66, 129}, 0}));

// With room left in a fixed large symbol the end rules close the group: unlatch in the first
// free place, 31 in the others.
TEST(Edifact, ClosingGroupsOfEverySize) {
    // Empty data gives no codewords at all, not even the latch.
    const std::pair<std::string, Codewords> cases[] = {
        {"", {}},
        {"A", {240, 5, 247}},
        {"AB", {240, 4, 39, 223}},
        {"ABC", {240, 4, 32, 223}},
        {"ABCD", {240, 4, 32, 196, 125}},
    };
    for (const auto& [data, expected] : cases) {
        EXPECT_EQ(RunBuilder(Entries(data), FixedEdifactPolicy, 23, false).codewords, expected)
            << data;
    }
}

TEST(Edifact, AsciiTailCountsCodewords) {
    // The lambda builds a cursor at position 0 and checks that the call leaves it there. An empty
    // expected list means the call must return -1.
    auto tail = [](std::vector<InputEntry> entries, Codewords expected) {
        InputCursor cursor{entries.data(), static_cast<int>(entries.size()), 0};
        std::uint8_t first = 0, second = 0;
        const int k = AsciiTailCodewords(cursor, first, second);
        EXPECT_EQ(cursor.position, 0);
        if (expected.empty()) {
            EXPECT_EQ(k, -1);
            return;
        }
        ASSERT_EQ(k, static_cast<int>(expected.size()));
        EXPECT_EQ(first, expected[0]);
        if (k == 2) {
            EXPECT_EQ(second, expected[1]);
        }
    };
    // Digit pairs become 130+n, so "12" is 142, and 'a' is 97+1 = 98. Byte 200 takes upper shift
    // 235 and then 200-128+1 = 73. With a following 'a' that makes three codewords, which gives
    // -1, as do 12, 34 and 5.
    tail({'1', '2', 'a'}, {142, 98});
    tail({kFnc1Entry}, {232});
    tail({RawCodewordEntry(232)}, {232});
    tail({200}, {235, 73});
    tail({200, 'a'}, {});
    tail({'1', '2', '3', '4', '5'}, {});
}

TEST(Edifact, ExactSizeTooSmallFails) {
    using namespace testsupport;
    // Eight letters cannot fit size 0, and the exact flag in the size word forbids growing.
    EXPECT_EQ(Encode("ABCDEFGH", SizeWord(0, 4, true)).status, kErrorNoSymbolFits);
}
