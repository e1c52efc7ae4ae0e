/*
 * Tests the clipboard calls: which thread may open and change it, reopening on the same thread,
 * the handles it takes over and frees, the formats and handles it refuses, how registered format
 * names map to numbers, and the hook it calls on each store. The fixture empties and closes the
 * clipboard and removes the hook before and after every test. Helpers make shared text blocks and
 * empty metafiles, and check whether a handle is still alive by whether it reports a nonzero size.
 */
#include "compat/clipboard.h"
#include "compat/memory_stream.h"
#include "compat/metafile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

HGLOBAL TextBlock(const char* text) {
    // The size counts the terminator, so the block holds a C string that TextOf can read back.
    const SIZE_T size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    return block;
}

std::string TextOf(HANDLE block) {
    const auto* text = static_cast<const char*>(GlobalLock(block));
    // A block that will not lock, such as a freed one, reads as the empty string.
    std::string copy = text ? text : "";
    GlobalUnlock(block);
    return copy;
}

HENHMETAFILE EmptyMetafile() {
    const RECT frame{0, 0, 100, 100};
    // Recorded in memory because the file name is null, then closed at once, so only the 100 x 100
    // frame is set.
    return CloseEnhMetaFile(CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr));
}

bool IsLiveBlock(HGLOBAL block) {
    // Only used on nonempty blocks, so a size of 0 means the block has been freed.
    return GlobalSize(block) > 0;
}

bool IsLiveMetafile(HENHMETAFILE metafile) {
    return GetEnhMetaFileBits(metafile, 0, nullptr) > 0;
}

// The clipboard is process-wide: each test starts and ends with it empty, closed and without
// a hook.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        // The test may have left the clipboard open; Clear reopens it itself.
        CloseClipboard();
        Clear();
    }

    static void Clear() {
        // The hook is removed first so that no later call reaches a lambda that captures a
        // finished test's locals.
        compat::SetClipboardHook(nullptr);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_TRUE(EmptyClipboard());
        EXPECT_TRUE(CloseClipboard());
    }
};

TEST_F(Clipboard, HeldOpenByAnotherThreadCannotBeOpenedNorChanged) {
    // The two promises order the threads: the holder stores and reports its handle, then stays
    // open until this thread has tried each call.
    std::promise<HANDLE> stored;
    std::promise<void> done;
    std::thread holder([&] {
        OpenClipboard(nullptr);
        EmptyClipboard();
        stored.set_value(SetClipboardData(CF_TEXT, TextBlock("held")));
        done.get_future().wait();
        CloseClipboard();
    });
    const HANDLE held = stored.get_future().get();
    ASSERT_NE(held, nullptr);

    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(EmptyClipboard());
    HGLOBAL mine = TextBlock("mine");
    EXPECT_EQ(SetClipboardData(CF_TEXT, mine), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    // Closing fails too, because this thread never opened the clipboard.
    EXPECT_FALSE(CloseClipboard());
    done.set_value();
    holder.join();

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), held);
    EXPECT_EQ(TextOf(held), "held");
    // GlobalFree returns null on success, which shows the refused block was never taken over.
    EXPECT_EQ(GlobalFree(mine), nullptr); // refused, so still the caller's
}

TEST_F(Clipboard, OpensAgainOnTheHoldingThreadAndClosesAtOnce) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // A second open on the holding thread succeeds, but the single close below closes the
    // clipboard, so the next close fails.
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    HGLOBAL text = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), nullptr) << "closed";
    // The store was refused while closed, so the block is still the caller's to free.
    EXPECT_EQ(GlobalFree(text), nullptr);
}

TEST_F(Clipboard, OwnsWhatItTookAndFreesItWhenEmptied) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    HENHMETAFILE metafile = EmptyMetafile();
    HGLOBAL text = TextBlock("text");
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, metafile), metafile);
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_TRUE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), metafile);
    EXPECT_TRUE(IsLiveMetafile(metafile)) << "valid after the setter closed the clipboard";
    EXPECT_TRUE(EmptyClipboard());
    // Emptying frees both stored handles, the metafile as well as the text block.
    EXPECT_FALSE(IsLiveMetafile(metafile));
    EXPECT_FALSE(IsLiveBlock(text));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
}

TEST_F(Clipboard, SettingAFormatAgainFreesWhatItHeld) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL first = TextBlock("first");
    HGLOBAL second = TextBlock("second");
    SetClipboardData(CF_TEXT, first);
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_FALSE(IsLiveBlock(first));
    // Storing the handle that is already held keeps it alive instead of freeing it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second) << "the same handle again";
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "second");
}

struct RefusalCase {
    const char* name;
    UINT format;
    // Chooses the kind of handle offered, so the test knows whether to delete a metafile or free a
    // block afterwards.
    bool metafile; // offer a metafile, else a global block
};

class ClipboardRefusal : public Clipboard, public ::testing::WithParamInterface<RefusalCase> {};

// A refused handle stays the caller's, and the clipboard keeps what it held.
TEST_P(ClipboardRefusal, LeavesTheDataWithTheCaller) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL kept = TextBlock("kept");
    SetClipboardData(CF_TEXT, kept);
    const RefusalCase& c = GetParam();
    HANDLE offered = c.metafile ? static_cast<HANDLE>(EmptyMetafile()) : TextBlock("offered");
    EXPECT_EQ(SetClipboardData(c.format, offered), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), kept);
    if (c.metafile) {
        EXPECT_TRUE(DeleteEnhMetaFile(static_cast<HENHMETAFILE>(offered)));
    } else {
        EXPECT_EQ(GlobalFree(offered), nullptr);
    }
}

// Each case pairs a format with a handle of the wrong kind, or uses format 0; the names label
// them.
INSTANTIATE_TEST_SUITE_P(Offers, ClipboardRefusal,
                         ::testing::Values(RefusalCase{"NoFormat", 0, false},
                                           RefusalCase{"BlockAsMetafile", CF_ENHMETAFILE, false},
                                           RefusalCase{"MetafileAsText", CF_UNICODETEXT, true},
                                           RefusalCase{"BlockAsBitmap", 2, false},
                                           RefusalCase{"BlockAsPalette", 9, false},
                                           RefusalCase{"PrivateGdiObject", 0x300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clipboard, RefusesNullStaleAndAlreadyHeldHandles) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    HGLOBAL freed = TextBlock("freed");
    GlobalFree(freed);
    EXPECT_EQ(SetClipboardData(CF_TEXT, freed), nullptr);
    HGLOBAL text = TextBlock("text");
    SetClipboardData(CF_TEXT, text);
    // A handle already stored under one format is refused under a second.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, text), nullptr) << "one handle, two formats";
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
}

TEST_F(Clipboard, RegisteredFormatsAreNumberedByNameIgnoringCase) {
    const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
    // Registered numbers start at 0xC000 and match names regardless of case, but a trailing space
    // makes a new name.
    EXPECT_GE(rtf, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("Rich Text Format"), rtf);
    EXPECT_EQ(RegisterClipboardFormatA("RICH text FORMAT"), rtf);
    const UINT html = RegisterClipboardFormatA("HTML Format");
    EXPECT_GE(html, 0xC000u);
    EXPECT_NE(html, rtf);
    EXPECT_NE(RegisterClipboardFormatA("Rich Text Format "), rtf);

    // Null, empty and 256-character names give 0, while 255 characters are accepted.
    EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(std::string(256, 'n').c_str()), 0u);
    EXPECT_GE(RegisterClipboardFormatA(std::string(255, 'n').c_str()), 0xC000u);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL document = TextBlock("{\\rtf1}");
    EXPECT_EQ(SetClipboardData(rtf, document), document);
    EXPECT_EQ(GetClipboardData(rtf), document);
}

TEST_F(Clipboard, HookSeesEachFormatAndHandleWithTheClipboardOpen) {
    std::vector<std::pair<UINT, HANDLE>> seen;
    compat::SetClipboardHook([&seen](UINT format, HANDLE data) {
        // The hook runs after the store, since the data can already be read back from inside it.
        EXPECT_EQ(GetClipboardData(format), data);
        seen.emplace_back(format, data);
    });
    ASSERT_TRUE(OpenClipboard(nullptr));
    HENHMETAFILE metafile = EmptyMetafile();
    HGLOBAL text = TextBlock("text");
    SetClipboardData(CF_ENHMETAFILE, metafile);
    SetClipboardData(CF_TEXT, text);
    // A refused store does not reach the hook, so only the two successful stores are expected.
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    const std::vector<std::pair<UINT, HANDLE>> expected = {{CF_ENHMETAFILE, metafile},
                                                           {CF_TEXT, text}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Clipboard, HookThatThrowsDoesNotUndoTheStore) {
    compat::SetClipboardHook([](UINT, HANDLE) { throw std::runtime_error("desktop gone"); });
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL text = TextBlock("text");
    // The hook's exception does not escape SetClipboardData, and the data stays stored.
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_EQ(GetClipboardData(CF_TEXT), text);
}

} // namespace
