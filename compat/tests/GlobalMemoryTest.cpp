/*
 * Tests the global-memory calls: every block starts zeroed whatever the flags; a fixed block is
 * its own address and keeps no lock count; a moveable block counts its locks and keeps its handle
 * when resized; bytes lost to a shrink come back as zeros; freed, foreign and null handles are
 * refused; and sizes that cannot be met give null. Each case frees what it allocates.
 */
#include "compat/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// AsanOptions.cpp lets such requests fail instead of aborting under AddressSanitizer.
constexpr SIZE_T kImpossible = std::numeric_limits<SIZE_T>::max() - 64;

bool AllZero(const void* bytes, SIZE_T size) {
    const auto* begin = static_cast<const BYTE*>(bytes);
    // True for a size of 0.
    return std::all_of(begin, begin + size, [](BYTE b) { return b == 0; });
}

struct AllocationCase {
    const char* name;
    UINT flags;
    SIZE_T size;
};

class GlobalAllocation : public ::testing::TestWithParam<AllocationCase> {};

// Without GMEM_ZEROINIT too: no block hands out undefined bytes.
TEST_P(GlobalAllocation, GivesZeroedBlockOfTheSize) {
    HGLOBAL block = GlobalAlloc(GetParam().flags, GetParam().size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), GetParam().size);
    void* bytes = GlobalLock(block);
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(AllZero(bytes, GetParam().size));
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Flags, GlobalAllocation,
                         ::testing::Values(AllocationCase{"Fixed", GMEM_FIXED, 100},
                                           AllocationCase{"FixedEmpty", GMEM_FIXED, 0},
                                           AllocationCase{"Pointer", GPTR, 7},
                                           AllocationCase{"Moveable", GMEM_MOVEABLE, 100},
                                           AllocationCase{"MoveableShared",
                                                          GMEM_MOVEABLE | GMEM_DDESHARE, 1},
                                           AllocationCase{"Zeroed", GHND, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalMemory, FixedBlockIsItsOwnAddress) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_EQ(GlobalLock(block), block);
    // GlobalUnlock returns FALSE for a fixed block, which keeps no lock count.
    EXPECT_FALSE(GlobalUnlock(block)); // fixed blocks keep no lock count
    GlobalFree(block);
}

TEST(GlobalMemory, MoveableBlockCountsItsLocks) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    void* first = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    // The address of a moveable block differs from its handle, and repeated locks give the same
    // address.
    EXPECT_NE(first, block);
    EXPECT_EQ(GlobalLock(block), first);
    // GlobalUnlock reports TRUE while locks remain, so two locks need two unlocks.
    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    EXPECT_FALSE(GlobalUnlock(block)); // now unlocked
    EXPECT_FALSE(GlobalUnlock(block)); // was not locked
    GlobalFree(block);
}

TEST(GlobalMemory, EmptyMoveableBlockHasNoAddress) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    // A zero-size moveable block has no address, yet it can still be freed.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, MoveableBlockKeepsItsHandleAndBytesAcrossReAlloc) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);

    // Growing a moveable block keeps its handle; the 1 MiB - 4 new bytes start as zeros.
    EXPECT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), SIZE_T{1} << 20);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    EXPECT_TRUE(AllZero(bytes + 4, (1 << 20) - 4));
    bytes[5] = 0xFF;
    GlobalUnlock(block);

    // Bytes cut off by a shrink come back as zeros.
    EXPECT_EQ(GlobalReAlloc(block, 2, 0), block);
    EXPECT_EQ(GlobalSize(block), 2u);
    EXPECT_EQ(GlobalReAlloc(block, 8, 0), block);
    bytes = static_cast<BYTE*>(GlobalLock(block));
    // The shrink to 2 drops "cd" and the 0xFF at index 5, so growing back to 8 shows only "ab" and
    // zeros.
    EXPECT_EQ(std::memcmp(bytes, "ab\0\0\0\0\0\0", 8), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, FixedBlockGrowsOnlyWhenAllowedToMove) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 4);
    std::memcpy(block, "wxyz", 4);
    // A fixed block cannot grow in place without GMEM_MOVEABLE; the call fails and leaves the
    // block as it was.
    EXPECT_EQ(GlobalReAlloc(block, 64, 0), nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);             // left as it was
    EXPECT_EQ(GlobalReAlloc(block, 2, 0), block); // shrinks in place

    HGLOBAL moved = GlobalReAlloc(block, 64, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GlobalSize(moved), 64u);
    // A moved fixed block's new handle is its new address; it keeps the 2 bytes left after the
    // shrink, and the rest is zero.
    EXPECT_EQ(std::memcmp(moved, "wx\0\0", 4), 0);
    EXPECT_EQ(GlobalSize(block), 0u); // the old handle names nothing now
    EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemory, FreedOrForeignHandlesAreRefused) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_EQ(GlobalFree(block), nullptr);
    int foreign = 0;
    for (HGLOBAL handle : {block, static_cast<HGLOBAL>(&foreign), HGLOBAL{nullptr}}) {
        // GlobalFree returns the handle it could not free.
        EXPECT_EQ(GlobalFree(handle), handle);
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalReAlloc(handle, 16, GMEM_MOVEABLE), nullptr);
    }
}

TEST(GlobalMemory, ImpossibleSizesGiveNull) {
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, kImpossible), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kImpossible), nullptr);

    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 3);
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 3);
    EXPECT_EQ(GlobalReAlloc(moveable, kImpossible, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalReAlloc(fixed, kImpossible, GMEM_MOVEABLE), nullptr);
    // A failed GlobalReAlloc leaves the block at its old size.
    EXPECT_EQ(GlobalSize(moveable), 3u);
    EXPECT_EQ(GlobalSize(fixed), 3u);
    GlobalFree(moveable);
    GlobalFree(fixed);
}

} // namespace
