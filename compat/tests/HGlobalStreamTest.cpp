/*
 * Exercises the IStream that CreateStreamOnHGlobal returns: reads, writes, seeks and size changes
 * over a growable memory block, the limits on its 64-bit position, reference counting, interface
 * queries, and who frees the block. The HGlobalStream fixture makes one stream per test over a
 * block the stream allocates itself. TearDown then checks that a single Release brings the count
 * to zero, so each test must balance its own AddRef and QueryInterface calls. The fixture's
 * helpers wrap the raw calls with result checks, and StreamSize puts back the position it moves.
 * The tests outside the fixture hand the stream a block of their own.
 */
#include "compat/memory_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Seeking this far twice from zero reaches 2^64 - 2, one short of the largest position the stream
// can hold.
constexpr std::int64_t kLargestMove = std::numeric_limits<std::int64_t>::max();

// Wraps a signed distance as the LARGE_INTEGER that Seek takes by value.
LARGE_INTEGER Move(std::int64_t distance) {
    LARGE_INTEGER move;
    move.QuadPart = distance;
    return move;
}

// Wraps a byte count as the ULARGE_INTEGER that SetSize takes.
ULARGE_INTEGER Size(std::uint64_t bytes) {
    ULARGE_INTEGER size;
    size.QuadPart = bytes;
    return size;
}

// A stream over a new block that it frees when released.
class HGlobalStream : public ::testing::Test {
protected:
    // A null block with TRUE has the stream allocate its own block and free it on the last
    // Release.
    void SetUp() override { ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream_), S_OK); }
    void TearDown() override { EXPECT_EQ(stream_->Release(), 0u); }

    void Write(const std::string& text) {
        ULONG written = 0;
        // ASSERT here only returns from this helper, so the calling test carries on after a failed
        // write.
        ASSERT_EQ(stream_->Write(text.data(), static_cast<ULONG>(text.size()), &written), S_OK);
        EXPECT_EQ(written, text.size());
    }

    // Asks for count bytes and trims the string to what was actually read, so a read that stops at
    // the end of data gives a shorter string rather than trailing NULs.
    std::string Read(ULONG count) {
        std::string text(count, '\0');
        ULONG read = 0;
        EXPECT_EQ(stream_->Read(text.data(), count, &read), S_OK);
        text.resize(read);
        return text;
    }

    // Returns the position after the move; on a failed Seek the zeroed output stays 0 and the
    // expectation reports the failure.
    std::uint64_t Seek(std::int64_t distance, DWORD origin) {
        ULARGE_INTEGER position{};
        EXPECT_EQ(stream_->Seek(Move(distance), origin, &position), S_OK);
        return position.QuadPart;
    }

    std::uint64_t StreamSize() {
        // Seeking to the end moves the cursor, so the current position is taken first and restored
        // last; tests can ask for the size mid-sequence without shifting later reads or writes.
        const std::uint64_t here = Seek(0, STREAM_SEEK_CUR);
        const std::uint64_t size = Seek(0, STREAM_SEEK_END);
        Seek(static_cast<std::int64_t>(here), STREAM_SEEK_SET);
        return size;
    }

    // Fetches the handle under the stream so tests can check its size and bytes with the Global
    // calls.
    HGLOBAL Block() {
        HGLOBAL block = nullptr;
        EXPECT_EQ(GetHGlobalFromStream(stream_, &block), S_OK);
        return block;
    }

    IStream* stream_ = nullptr;
};

TEST_F(HGlobalStream, ReadsBackWhatWasWritten) {
    Write("hello, ");
    Write("world");
    // 7 + 5 bytes were written, so the position sits at 12.
    EXPECT_EQ(Seek(0, STREAM_SEEK_CUR), 12u);
    EXPECT_EQ(Seek(7, STREAM_SEEK_SET), 7u);
    EXPECT_EQ(Read(100), "world"); // a short read at the end
    EXPECT_EQ(Read(100), "");
    // 12 back from the end of 12 bytes lands exactly on 0.
    EXPECT_EQ(Seek(-12, STREAM_SEEK_END), 0u);
    EXPECT_EQ(Read(5), "hello");
    EXPECT_EQ(StreamSize(), 12u);
    // The block is sized to the data: 12 bytes written gives a 12-byte block.
    EXPECT_EQ(GlobalSize(Block()), 12u);
}

TEST_F(HGlobalStream, OverwritesInPlaceAndGrowsPastTheEnd) {
    Write("abcdef");
    Seek(4, STREAM_SEEK_SET);
    // At position 4, "XYZ" replaces "ef" and adds one byte, so the data becomes "abcdXYZ", size 7.
    Write("XYZ");
    EXPECT_EQ(StreamSize(), 7u);
    Seek(10, STREAM_SEEK_SET); // past the end: allowed, the size stays
    EXPECT_EQ(StreamSize(), 7u);
    EXPECT_EQ(Read(4), "");
    // Writing at 10 grows the stream to 11 bytes and fills positions 7 to 9 with zeros.
    Write("!");
    Seek(0, STREAM_SEEK_SET);
    EXPECT_EQ(Read(100), std::string("abcdXYZ\0\0\0!", 11)); // the gap reads as zeros
}

TEST_F(HGlobalStream, GrowsOverManyWrites) {
    std::string expected;
    // Thousands of small writes force repeated growth of the block, and the check below reads the
    // block itself, not Read, to show the bytes are contiguous and in order.
    for (int i = 0; i < 5000; ++i) {
        const std::string piece = std::to_string(i) + ",";
        Write(piece);
        expected += piece;
    }
    EXPECT_EQ(StreamSize(), expected.size());
    const auto* bytes = static_cast<const char*>(GlobalLock(Block()));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, expected.size()), expected);
    GlobalUnlock(Block());
}

TEST_F(HGlobalStream, SetSizeCutsOrExtendsAndKeepsThePosition) {
    Write("0123456789");
    // Shrinking below the position does not move it: the position stays at 10, past the new end.
    ASSERT_EQ(stream_->SetSize(Size(4)), S_OK);
    EXPECT_EQ(Seek(0, STREAM_SEEK_CUR), 10u);
    EXPECT_EQ(StreamSize(), 4u);
    // Growing again zero-fills, so bytes 4 and 5, once "45", come back as zeros.
    ASSERT_EQ(stream_->SetSize(Size(6)), S_OK);
    Seek(0, STREAM_SEEK_SET);
    EXPECT_EQ(Read(100), std::string("0123\0\0", 6));
    EXPECT_EQ(GlobalSize(Block()), 6u);
}

// One refused Seek; name becomes the test's suffix through the lambda at the instantiation.
struct BadSeekCase {
    const char* name;
    std::int64_t distance;
    DWORD origin;
};

class HGlobalStreamBadSeek : public HGlobalStream,
                             public ::testing::WithParamInterface<BadSeekCase> {};

// Before the start, beyond 64 bits or from no known origin: refused, the position unchanged.
TEST_P(HGlobalStreamBadSeek, IsRefusedAndLeavesThePosition) {
    Write("0123456789");
    Seek(3, STREAM_SEEK_SET);
    // Preset to 77 so the test can tell the output was left untouched rather than zeroed.
    ULARGE_INTEGER position{};
    position.QuadPart = 77;
    EXPECT_EQ(stream_->Seek(Move(GetParam().distance), GetParam().origin, &position),
              STG_E_INVALIDFUNCTION);
    EXPECT_EQ(position.QuadPart, 77u);
    EXPECT_EQ(Seek(0, STREAM_SEEK_CUR), 3u);
}

// From position 3 in 10 bytes, -1 from the start, -4 from here and -11 from the end each land on
// -1. The lowest int64 move from the end lands far below zero, and origin 3 is none of SET, CUR or
// END (0 to 2).
INSTANTIATE_TEST_SUITE_P(Origins, HGlobalStreamBadSeek,
                         ::testing::Values(BadSeekCase{"BeforeStart", -1, STREAM_SEEK_SET},
                                           BadSeekCase{"BeforeStartFromHere", -4, STREAM_SEEK_CUR},
                                           BadSeekCase{"BeforeStartFromEnd", -11, STREAM_SEEK_END},
                                           BadSeekCase{"LowestMove",
                                                       std::numeric_limits<std::int64_t>::min(),
                                                       STREAM_SEEK_END},
                                           BadSeekCase{"UnknownOrigin", 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HGlobalStream, PositionCannotPassSixtyFourBits) {
    Seek(kLargestMove, STREAM_SEEK_SET);
    Seek(kLargestMove, STREAM_SEEK_CUR);
    // 2^64 - 2 + 2 would wrap past 64 bits, so the move is refused; +1 reaches exactly 2^64 - 1
    // and is allowed.
    EXPECT_EQ(stream_->Seek(Move(2), STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream_->Seek(Move(1), STREAM_SEEK_CUR, nullptr), S_OK);
    EXPECT_EQ(Seek(0, STREAM_SEEK_CUR), std::numeric_limits<std::uint64_t>::max());
    // No block can reach there: a write fails and the size stays.
    ULONG written = 5;
    EXPECT_EQ(stream_->Write("x", 1, &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(Seek(0, STREAM_SEEK_END), 0u);
}

TEST_F(HGlobalStream, ImpossibleSizeFailsAndKeepsTheData) {
    Write("abc");
    EXPECT_EQ(stream_->SetSize(Size(std::numeric_limits<std::uint64_t>::max())), STG_E_MEDIUMFULL);
    Seek(std::numeric_limits<std::int64_t>::max() - 64, STREAM_SEEK_SET);
    // A one-byte write here would need a block of about 2^63 bytes, so it fails the same way as
    // the size above.
    EXPECT_EQ(stream_->Write("x", 1, nullptr), STG_E_MEDIUMFULL);
    EXPECT_EQ(StreamSize(), 3u);
    Seek(0, STREAM_SEEK_SET);
    EXPECT_EQ(Read(10), "abc");
}

TEST_F(HGlobalStream, CountsAndPositionMayBeLeftOut) {
    // Zeroed so that, with only two bytes read into four, the buffer stays NUL-terminated for
    // EXPECT_STREQ.
    char buffer[4] = {};
    EXPECT_EQ(stream_->Write("ab", 2, nullptr), S_OK);
    EXPECT_EQ(stream_->Seek(Move(0), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(stream_->Read(buffer, 4, nullptr), S_OK);
    EXPECT_STREQ(buffer, "ab");
}

TEST_F(HGlobalStream, NullBuffersAreRefused) {
    // Preset counts show that each refused call still zeroes its output count.
    ULONG count = 9;
    EXPECT_EQ(stream_->Write(nullptr, 1, &count), STG_E_INVALIDPOINTER);
    EXPECT_EQ(count, 0u);
    count = 9;
    EXPECT_EQ(stream_->Read(nullptr, 1, &count), STG_E_INVALIDPOINTER);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(StreamSize(), 0u);
}

TEST_F(HGlobalStream, AnswersForItsThreeInterfacesOnly) {
    for (const IID& iid : {IID_IUnknown, IID_ISequentialStream, IID_IStream}) {
        void* out = nullptr;
        // Each successful query adds a reference and returns the stream's own pointer, so the
        // Release below returns 1, the fixture's reference.
        ASSERT_EQ(stream_->QueryInterface(iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<void*>(stream_));
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 1u);
    }
    const IID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // Set non-null so the test sees a failed query clear the output.
    void* out = stream_;
    EXPECT_EQ(stream_->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(stream_->QueryInterface(IID_IStream, nullptr), E_POINTER);
    EXPECT_EQ(stream_->AddRef(), 2u);
    EXPECT_EQ(stream_->Release(), 1u);
}

// A block of the caller's: the stream starts at its size, and with deleteOnRelease FALSE the
// block outlives the stream with what was written.
TEST(HGlobalStreamOverABlock, LeavesTheBlockToItsOwner) {
    // A caller's 3-byte block holding "abc": the stream reads from its start and appends after its
    // third byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    char buffer[3] = {};
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, 3, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "abc");
    // Appending 4 bytes grows the caller's block to 7, and the next check shows the handle is
    // still the same one.
    EXPECT_EQ(stream->Write("defg", 4, nullptr), S_OK);
    HGLOBAL under = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &under), S_OK);
    EXPECT_EQ(under, block);
    EXPECT_EQ(stream->Release(), 0u);

    ASSERT_EQ(GlobalSize(block), 7u);
    EXPECT_EQ(std::memcmp(GlobalLock(block), "abcdefg", 7), 0);
    GlobalUnlock(block);
    // GlobalFree returns null on success: the block outlived the stream and is freed here by its
    // owner.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(HGlobalStreamOverABlock, FreesTheBlockOnLastReleaseWhenAsked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    // The extra reference makes the first Release leave the stream, and its block, alive.
    stream->AddRef();
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(GlobalSize(block), 16u);
    EXPECT_EQ(stream->Release(), 0u);
    // GlobalFree returns the handle when it fails, here because the last Release already freed the
    // block.
    EXPECT_EQ(GlobalFree(block), block); // already freed
}

// A stream of another kind, with no block under it.
class OtherStream final : public IStream {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
    // AddRef and Release return a fixed count: the object lives on the stack and is never deleted
    // through them.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
};

TEST(HGlobalStreamCalls, RefuseMissingOrForeignArguments) {
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
    OtherStream other;
    // Preset to a non-null value so the test sees the refusal clear it.
    HGLOBAL block = &other;
    // A stream of another kind has no block under it, so the call refuses it.
    EXPECT_EQ(GetHGlobalFromStream(&other, &block), E_INVALIDARG);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &block), E_INVALIDARG);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(GetHGlobalFromStream(stream, nullptr), E_INVALIDARG);
    stream->Release();
}

} // namespace
