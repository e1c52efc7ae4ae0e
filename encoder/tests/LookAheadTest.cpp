/*
 * Checks LookAheadPolicy, which takes the current scheme and a cursor into the entries and names
 * the scheme to encode with next. It also checks C40ThenLookAhead, which keeps C40 up to a fixed
 * position and then answers differently. Each table row gives the answer from the start of the
 * data for all six current schemes, so the effect of the current scheme on the choice shows side
 * by side.
 */
#include "tilvane2/dmtxencode/EncodationPolicy.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace tilvane2::dmtxencode;

namespace {

constexpr EncodationScheme A = kSchemeAscii, C = kSchemeC40, T = kSchemeText, X = kSchemeX12,
                           E = kSchemeEdifact, B = kSchemeBase256;

// The answer from the start of the data for each current scheme, in EncodationScheme order.
struct LookAheadCase {
    std::vector<InputEntry> entries;
    std::array<EncodationScheme, 6> expected;
};

std::vector<InputEntry> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

// Prints printable ASCII entries as they are and '?' for any other, so row names stay readable
// when the row holds high bytes.
std::ostream& operator<<(std::ostream& os, const LookAheadCase& c) {
    os << "'";
    for (InputEntry e : c.entries) {
        os << (e >= 32 && e < 127 ? static_cast<char>(e) : '?');
    }
    return os << "'";
}

} // namespace

class LookAhead : public ::testing::TestWithParam<LookAheadCase> {};

TEST_P(LookAhead, ChoosesFromEveryCurrentScheme) {
    const LookAheadCase& c = GetParam();
    const InputCursor cursor{c.entries.data(), static_cast<int>(c.entries.size()), 0};
    for (int current = 0; current < 6; ++current) {
        EXPECT_EQ(LookAheadPolicy(static_cast<EncodationScheme>(current), cursor),
                  c.expected[current])
            << "current scheme " << current;
    }
}

// Empty data keeps every current scheme. All-digit data always goes to ASCII and lowercase data to
// Text. From C40 or EDIFACT, uppercase and punctuation rows stay in that scheme, but digits,
// lowercase and high bytes move away.
INSTANTIATE_TEST_SUITE_P(
    Policy, LookAhead,
    ::testing::Values(LookAheadCase{{}, {A, C, T, X, E, B}},
                      LookAheadCase{Text("AB"), {A, C, A, X, E, B}},
                      LookAheadCase{Text("ABCDEFGH"), {X, C, X, X, E, X}},
                      LookAheadCase{Text("ABC*DEF>"), {X, C, X, X, E, X}},
                      LookAheadCase{Text("THE QUICK BROWN FOX"), {C, C, C, X, E, C}},
                      LookAheadCase{Text("abcdefgh"), {T, T, T, T, T, T}},
                      LookAheadCase{Text("12345678"), {A, A, A, A, A, A}},
                      LookAheadCase{{0x80, 0x81, 0x82, 0x83, 0x84}, {B, B, B, B, B, B}},
                      LookAheadCase{Text("A.B/C-D+"), {E, C, E, E, E, B}}));

// At the end of the entries there is nothing left to look at, so every current scheme comes back
// unchanged.
TEST(LookAhead, KeepsTheCurrentSchemeAtTheEnd) {
    const std::vector<InputEntry> entries = Text("abc");
    const InputCursor atEnd{entries.data(), 3, 3};
    for (int current = 0; current < 6; ++current) {
        EXPECT_EQ(LookAheadPolicy(static_cast<EncodationScheme>(current), atEnd), current);
    }
}

// For 60 lowercase entries, C40 is kept through position 44. From position 45 the answer is Text,
// the same answer the table gives for lowercase data.
TEST(LookAhead, C40ThenLookAheadHandsOverAtEntry45) {
    const std::vector<InputEntry> entries(60, 'a');
    for (int position = 0; position < 45; ++position) {
        const InputCursor cursor{entries.data(), 60, position};
        EXPECT_EQ(C40ThenLookAhead(kSchemeAscii, cursor), C) << position;
    }
    const InputCursor handover{entries.data(), 60, 45};
    EXPECT_EQ(C40ThenLookAhead(kSchemeAscii, handover), T);
}
