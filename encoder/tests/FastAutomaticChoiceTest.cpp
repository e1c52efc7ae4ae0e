// The automatic choice's short cuts change nothing: same status, size, codewords and modules
// as seven complete encodes.
#include "support/PlainAutomaticChoice.h"
#include "support/RandomMessages.h"

#include <gtest/gtest.h>

using namespace tilvane2;
using namespace tilvane2::dmtxencode;
using namespace testsupport;

namespace {

// Flattens the pattern to its module bytes so that two symbols compare in one EXPECT_EQ.
std::vector<std::uint8_t> Modules(I2DBitPattern* p) {
    return ModulesOf(p).modules;
}

// Runs the same input and request through EncodeRequest and through PlainAutomaticChoice. The
// statuses must match, and only on S_OK are the size id, codewords and modules compared. Both
// results go into Encoded holders so that they get released.
void ExpectSameChoice(const std::string& input, SizeRequest request) {
    const auto* data = reinterpret_cast<const unsigned char*>(input.data());
    const int length = static_cast<int>(input.size());
    IDmtxEncodeResult* fast = nullptr;
    IDmtxEncodeResult* plain = nullptr;
    const HRESULT fastStatus = EncodeRequest(data, length, request, &fast, nullptr);
    const HRESULT plainStatus = PlainAutomaticChoice(data, length, request, &plain);
    const Encoded f{fastStatus, ResultPtr(fast)};
    const Encoded p{plainStatus, ResultPtr(plain)};
    ASSERT_EQ(f.status, p.status) << input;
    if (f.status != S_OK) {
        return;
    }
    EXPECT_EQ(f.result->GetSizeID(), p.result->GetSizeID()) << input;
    EXPECT_EQ(f.Codewords(), p.Codewords()) << input;
    EXPECT_EQ(Modules(f.Pattern()), Modules(p.Pattern())) << input;
}

} // namespace

TEST(FastAutomaticChoice, AgreesWithSevenCompleteEncodes) {
    // Each alphabet leans toward one scheme's character set, and the last holds only bytes above
    // 127.
    const std::string classes[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ",
                                   "abcdefghijklmnopqrstuvwxyz 0123456789",
                                   "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                   " !\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^",
                                   "0123456789",
                                   "\x80\x9F\xC4\xE9\xFF\xA0"};
    // The requests mix the automatic square and automatic any-shape choices with fixed size bytes
    // 3, 26, 9 and 27.
    const SizeRequest requests[] = {{kAutoSquare, true}, {kAutoAny, true}, {3, true},
                                    {26, true},          {9, false},       {27, false}};
    std::mt19937 random(11);
    for (const std::string& alphabet : classes) {
        for (const SizeRequest& request : requests) {
            for (int length : {0, 1, 3, 7, 12, 25, 60, 150}) {
                ExpectSameChoice(RandomFrom(random, alphabet, length).input, request);
            }
        }
    }
    // Random bytes followed by FNC1, letters, an ECI escape and lowercase mix several schemes in
    // one message.
    for (int i = 0; i < 40; ++i) {
        Message mixed = RandomBytes(random, static_cast<int>(random() % 80));
        mixed.AddFnc1();
        mixed.AddText("ABC~7000026abc");
        ExpectSameChoice(mixed.input, {kAutoAny, true});
        ExpectSameChoice(mixed.input, {kAutoSquare, true});
    }
    // The last cases are 3117 letters, a valid structured append header and one with position 0,
    // so the error paths also have to agree.
    ExpectSameChoice(std::string(3117, 'a'), {kAutoSquare, true});
    ExpectSameChoice("~2[1][2][3]ABC", {kAutoSquare, true});
    ExpectSameChoice("~2[0][2][3]ABC", {kAutoSquare, true});
}
