// The automatic choice skips a fixed-scheme try whose lower bound shows that it cannot win, so
// no successful try may ever write fewer codewords than its bound.
#include "tilvane2/dmtxencode/TryBounds.h"
#include "tilvane2/dmtxencode/EncodationBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tilvane2::dmtxencode;

namespace {

// The codewords a try writes, header included, or -1 when it fails.
int CodewordsWritten(const std::vector<InputEntry>& entries, EncodationPolicy policy,
                     int headerCount, int sizeId, bool mayGrow) {
    InputCursor cursor{entries.data(), static_cast<int>(entries.size()), 0};
    std::vector<std::uint8_t> buffer(kCodewordBufferSize, 0);
    EncodationBuilder builder(cursor, sizeId, mayGrow, buffer.data(), headerCount, policy);
    // A try that runs out of capacity or exhausts its retries counts as failed; otherwise
    // builder.count is the number of codewords written.
    try {
        builder.Run();
    } catch (const EncodationBuilder::out_of_capacity_error&) {
        return -1;
    } catch (const EncodationBuilder::policy_toomany_retries&) {
        return -1;
    }
    return builder.count;
}

// Entries of one flavour, with now and then an entry of any other kind.
std::vector<InputEntry> RandomEntries(std::mt19937& random, int length) {
    static const std::string kFlavours[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
                                            "abcdefghijklmnopqrstuvwxyz 0123", "\r*> ABC0123",
                                            "!\"#$%&'()*+,-./:;<=>?@[\\]^_ AZ09"};
    // One flavour is picked per message, so each message leans toward a single scheme.
    const std::string& flavour = kFlavours[random() % 5];
    std::vector<InputEntry> entries;
    for (int i = 0; i < length; ++i) {
        // Each of the four other kinds turns up with a chance of 1 in 24: FNC1, a raw codeword of
        // 241 or 242, a byte from 128 to 255, or any value from 0 to 127.
        const unsigned odd = random() % 24;
        if (odd == 0) {
            entries.push_back(kFnc1Entry);
        } else if (odd == 1) {
            entries.push_back(RawCodewordEntry(static_cast<std::uint8_t>(241 + random() % 2)));
        } else if (odd == 2) {
            entries.push_back(static_cast<InputEntry>(128 + random() % 128));
        } else if (odd == 3) {
            entries.push_back(static_cast<InputEntry>(random() % 128));
        } else {
            entries.push_back(static_cast<InputEntry>(flavour[random() % flavour.size()]));
        }
    }
    return entries;
}

struct FixedPolicy {
    EncodationPolicy policy;
    EncodationScheme scheme;
};

// Pairs each fixed policy with the index of its bound in bySchemeCodewords.
constexpr FixedPolicy kFixedPolicies[] = {
    {FixedAsciiPolicy, kSchemeAscii},     {FixedC40Policy, kSchemeC40},
    {FixedTextPolicy, kSchemeText},       {FixedX12Policy, kSchemeX12},
    {FixedEdifactPolicy, kSchemeEdifact}, {FixedBase256Policy, kSchemeBase256}};

} // namespace

TEST(TryBounds, NoSuccessfulTryWritesFewerCodewordsThanItsBound) {
    struct Request {
        int sizeId;
        bool mayGrow;
    };
    const Request requests[] = {{-1, true}, {-2, true}, {2, true}, {25, true}, {0, true}};
    std::mt19937 random(5);
    int succeeded = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::vector<InputEntry> entries =
            RandomEntries(random, static_cast<int>(random() % (round % 10 == 0 ? 300 : 30)));
        // Every third round reserves four header codewords, which the bound must include.
        const int header = round % 3 == 0 ? 4 : 0;
        // The size requests cycle with the round number, covering both automatic searches and
        // fixed starting sizes.
        const Request request = requests[round % 5];
        const FixedTryBounds bounds =
            BoundFixedTries(entries.data(), static_cast<int>(entries.size()), header);
        for (const FixedPolicy& fixed : kFixedPolicies) {
            const int written =
                CodewordsWritten(entries, fixed.policy, header, request.sizeId, request.mayGrow);
            if (written < 0) {
                continue;
            }
            ++succeeded;
            // A bound above what a try actually writes could skip a try that would have won, so
            // the bound must never exceed the written count.
            ASSERT_GE(written, bounds.bySchemeCodewords[fixed.scheme])
                << "scheme " << fixed.scheme << " round " << round;
            if (fixed.scheme == kSchemeAscii) {
                // For ASCII the bound must equal the written count exactly, not merely stay below
                // it.
                ASSERT_EQ(written, bounds.bySchemeCodewords[fixed.scheme]) << round;
            }
        }
    }
    // Makes sure most of the 18000 tries succeed, so the bound is tested on many real results.
    EXPECT_GT(succeeded, 6000);
}

// Where the bound is tight: ASCII is exact, and so is Base 256 over data bytes.
TEST(TryBounds, ExactForAsciiAndBase256) {
    const std::vector<InputEntry> entries = {'1', '2', '3', 'A', 0xE9, ' ', '4', '5'};
    const FixedTryBounds b = BoundFixedTries(entries.data(), 8, 0);
    EXPECT_EQ(b.bySchemeCodewords[kSchemeAscii], 7);   // 12 3 A (2) space 45
    EXPECT_EQ(b.bySchemeCodewords[kSchemeBase256], 9); // 12, latch, length, 6 bytes
    EXPECT_EQ(CodewordsWritten(entries, FixedBase256Policy, 0, -1, true), 9);
}

// A try that cannot succeed gets a bound above every symbol.
TEST(TryBounds, TriesThatCannotSucceed) {
    const std::vector<InputEntry> fnc1InBytes = {'a', kFnc1Entry, 'b'};
    // A Base 256 run cannot hold an FNC1, so its bound is 1 + kTryCannotSucceed, and the try
    // itself fails too.
    EXPECT_EQ(BoundFixedTries(fnc1InBytes.data(), 3, 0).bySchemeCodewords[kSchemeBase256],
              1 + kTryCannotSucceed);
    EXPECT_EQ(CodewordsWritten(fnc1InBytes, FixedBase256Policy, 0, -1, true), -1);
    const std::vector<InputEntry> longTail = {'A', 'B', 'a', 'b', 'c'};
    // EDIFACT cannot end cheaply on this lowercase tail, so its bound passes the largest capacity
    // and the try fails.
    EXPECT_GT(BoundFixedTries(longTail.data(), 5, 0).bySchemeCodewords[kSchemeEdifact],
              kMaxDataCodewords);
    EXPECT_EQ(CodewordsWritten(longTail, FixedEdifactPolicy, 0, -1, true), -1);
}
