/*
 * Tests automatic encoding, which encodes the data as several candidates and keeps the one that
 * ranks best. The candidates come from the fixed scheme policies and from a look-ahead encoding
 * that uses a null policy. The tests check that a tie goes to the look-ahead, that the chosen
 * symbol is never larger than any fixed policy gives, and the order CandidateLess imposes. They
 * also check failure statuses and the scheme selectors carried in the size word.
 */
#include "support/Encoded.h"

#include "tilvane2/dmtxencode/AutomaticChoice.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tilvane2;
using namespace tilvane2::dmtxencode;
using namespace testsupport;
using Codewords = std::vector<std::uint8_t>;

namespace {

// Encodes with one chosen policy, a null policy meaning the look-ahead, and keeps the status with
// the result wrapped in a ResultPtr.
Encoded EncodeWith(const std::string& data, SizeRequest request, EncodationPolicy policy) {
    IDmtxEncodeResult* raw = nullptr;
    const HRESULT status = EncodeSingle(reinterpret_cast<const unsigned char*>(data.data()),
                                        static_cast<int>(data.size()), request, &raw, policy);
    return {status, ResultPtr(raw)};
}

} // namespace

// 'A' is 66 and the two pads follow the pad rule, 129 then 70 at the third place, so the automatic
// result matches the look-ahead exactly.
TEST(AutomaticChoice, TieGoesToTheLookAheadCandidate) {
    const Encoded automatic = Encode("A", 0xFFFFFFFFu);
    ASSERT_EQ(automatic.status, S_OK);
    EXPECT_EQ(automatic.result->GetSizeID(), 0);
    EXPECT_EQ(automatic.Codewords(), EncodeWith("A", {kAutoSquare, true}, nullptr).Codewords());
    EXPECT_EQ(automatic.Codewords(), (Codewords{66, 129, 70}));
}

// Empty data fills symbol 0's three data codewords with pads only.
TEST(AutomaticChoice, EmptyDataGivesTheLookAheadPads) {
    const Encoded e = Encode("", 0);
    ASSERT_EQ(e.status, S_OK);
    EXPECT_EQ(e.result->GetSizeID(), 0);
    EXPECT_EQ(e.Codewords(), (Codewords{129, 175, 70}));
}

// 3116 digits make 1558 pairs, exactly the data capacity of id 23, the largest square.
TEST(AutomaticChoice, PicksTheSmallestSymbolOfAllCandidates) {
    // 3116 digits: only ASCII digit pairs fit (1558 codewords).
    const Encoded digits = Encode(std::string(3116, '7'), 0xFFFFFFFFu);
    ASSERT_EQ(digits.status, S_OK);
    EXPECT_EQ(digits.result->GetSizeID(), 23);

    const std::string upper = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789";
    const Encoded automatic = Encode(upper, 30);
    ASSERT_EQ(automatic.status, S_OK);
    for (EncodationPolicy p : {FixedAsciiPolicy, FixedC40Policy, FixedTextPolicy, FixedX12Policy,
                               FixedEdifactPolicy, FixedBase256Policy}) {
        const Encoded single = EncodeWith(upper, {kAutoSquare, true}, p);
        if (single.status == S_OK) {
            EXPECT_LE(automatic.result->GetSizeID(), single.result->GetSizeID());
        }
    }
}

// The size word 0xFFFFFFFE asks for any size with rectangles preferred, and 40 lowercase letters
// fit a rectangle.
TEST(AutomaticChoice, AutoAnyPrefersAnyRectangle) {
    const Encoded e = Encode(std::string(40, 'z'), 0xFFFFFFFEu);
    ASSERT_EQ(e.status, S_OK);
    EXPECT_GE(e.result->GetSizeID(), kFirstRectangleId);
}

// The expected order puts the rectangle first and the failed candidate last; stable_sort keeps the
// two candidates with the same result in their input order.
TEST(AutomaticChoice, CandidateOrder) {
    const Encoded square = Encode("A", SizeWord(3, 5, true));
    const Encoded smallSquare = Encode("A", SizeWord(0, 5, true));
    const Encoded rectangle = Encode("A", SizeWord(29, 5, true));
    std::vector<EncodeCandidate> list = {
        {"failed", nullptr, nullptr, kErrorNoSymbolFits},
        {"square", nullptr, square.result.get()},
        {"rectangle", nullptr, rectangle.result.get()},
        {"smallSquare", nullptr, smallSquare.result.get()},
        {"sameSquare", nullptr, square.result.get()},
    };
    std::stable_sort(list.begin(), list.end(), CandidateLess);
    std::vector<std::string> names;
    for (const auto& c : list) {
        names.push_back(c.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"rectangle", "smallSquare", "square", "sameSquare",
                                               "failed"}));
}

// Data one codeword past what the largest square holds fails up front and leaves the output
// pointer as it was; the sentinel is only compared, never read through.
TEST(AutomaticChoice, FailuresReportTheLookAheadStatus) {
    IDmtxEncodeResult* untouched = reinterpret_cast<IDmtxEncodeResult*>(0x10);
    const std::string tooLong(3117, 'a');
    EXPECT_EQ(
        EncodeBytes(reinterpret_cast<const unsigned char*>(tooLong.data()), 3117, 0, &untouched),
        kErrorDataTooLong);
    EXPECT_EQ(untouched, reinterpret_cast<IDmtxEncodeResult*>(0x10));
    // A bad append sequence, data too large for a fixed smallest size, and a null output pointer
    // each report their own status.
    EXPECT_EQ(Encode("~2[0][1][2]", 0).status, kErrorAppendBadSequence);
    EXPECT_EQ(Encode(std::string(100, 'a'), SizeWord(0, 0, true)).status, kErrorNoSymbolFits);
    EXPECT_EQ(EncodeAutomatic(nullptr, 0, {kAutoSquare, true}, nullptr), E_POINTER);
}

// The selector in the size word fixes the scheme, so the first codeword is its latch: 230 for C40,
// 238 for X12, 239 for Text, 240 for EDIFACT and 231 for Base 256, with selector 8 on lowercase
// also giving 230.
TEST(SizeIdWord, SelectorsNameTheirSchemes) {
    struct SelectorCase {
        int selector;
        std::string data;
        std::uint8_t firstCodeword;
    };
    for (const SelectorCase& c :
         {SelectorCase{1, "ABC", 230}, SelectorCase{2, "ABC", 238}, SelectorCase{3, "abc", 239},
          SelectorCase{4, "ABCD", 240}, SelectorCase{6, "ABC", 231}, SelectorCase{8, "abc", 230}}) {
        const Encoded e = Encode(c.data, SizeWord(30, c.selector));
        ASSERT_EQ(e.status, S_OK) << c.selector;
        EXPECT_EQ(e.Codewords().at(0), c.firstCodeword) << c.selector;
    }
}
