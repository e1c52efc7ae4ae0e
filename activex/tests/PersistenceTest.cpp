// Saving and loading the control's properties: the stream's bytes, round trips through a
// stream and a storage, the loads that fail, and damaged streams.
#include "ControlFixture.h"
#include "StreamBytes.h"

#include <ocidl.h>

#include <random>

namespace {

// Keeps the control's IPersistStreamInit for the whole test and releases it before the base
// TearDown releases the control itself.
class PersistenceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        persist_ = Query<IPersistStreamInit>(IID_IPersistStreamInit);
    }
    void TearDown() override {
        if (persist_ != nullptr) {
            persist_->Release();
        }
        ControlTest::TearDown();
    }

    // Saves to a stream on a new HGLOBAL with the dirty flag cleared and returns the saved bytes.
    // Releasing the stream frees its memory.
    std::vector<unsigned char> Saved() {
        IStream* stream = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        EXPECT_EQ(S_OK, persist_->Save(stream, TRUE));
        std::vector<unsigned char> bytes = ContentsOf(stream);
        stream->Release();
        return bytes;
    }
    HRESULT Load(const std::vector<unsigned char>& bytes) {
        IStream* stream = StreamOf(bytes);
        const HRESULT hr = persist_->Load(stream);
        stream->Release();
        return hr;
    }
    // Each put is asserted, so a value the control refuses stops the test here instead of
    // producing a misleading stream comparison.
    void PutAll(const StoredProperties& p) {
        ASSERT_EQ(S_OK, control_->put_BackColor(p.back));
        ASSERT_EQ(S_OK, control_->put_ForeColor(p.fore));
        ASSERT_EQ(S_OK, PutText(p.text.c_str()));
        ASSERT_EQ(S_OK, control_->put_SizeID(p.sizeId));
        ASSERT_EQ(S_OK, control_->put_TargetDPI(p.dpi));
        ASSERT_EQ(S_OK, PutModuleWidth(p.moduleWidth.c_str()));
    }
    StoredProperties Current() {
        StoredProperties p;
        control_->get_BackColor(reinterpret_cast<OLE_COLOR*>(&p.back));
        control_->get_ForeColor(reinterpret_cast<OLE_COLOR*>(&p.fore));
        p.text = Text();
        control_->get_SizeID(reinterpret_cast<LONG*>(&p.sizeId));
        control_->get_TargetDPI(reinterpret_cast<LONG*>(&p.dpi));
        p.moduleWidth = ModuleWidth();
        return p;
    }

    IPersistStreamInit* persist_ = nullptr;
};

// Each field differs from the defaults that the default-stream test below spells out, so a
// property lost in a round trip shows as a mismatch.
StoredProperties Changed() {
    StoredProperties p;
    p.back = 0x80000005; // a system colour, stored as it is
    p.fore = 0x0000FF;
    p.text = L"Lot \u20AC 42";
    p.sizeId = 0x0515;
    p.dpi = 300;
    p.moduleWidth = L"0.5 mm";
    return p;
}

} // namespace

// The layout is a 4-byte version, the raw extent, then each property as a 2-byte VARTYPE (0x13
// VT_UI4, 0x03 VT_I4, 0x08 VT_BSTR) and its value. Strings carry a byte count that includes the
// terminator. The default text's 26 characters plus a null give 54 bytes, ending at offset 30 + 54
// = 84. The width "20 mils" gives 8 × 2 = 16 bytes, so the stream is 102 + 16 = 118 bytes.
TEST_F(PersistenceTest, NewControlSavesTheDefaultStreamField_by_field) {
    const std::vector<unsigned char> saved = Saved();
    ASSERT_EQ(118u, saved.size());
    const std::vector<unsigned char> head = {
        0x00, 0x09, 0x00, 0x00,             // version
        0xD8, 0x13, 0x00, 0x00,             // _cx 5080
        0xD8, 0x13, 0x00, 0x00,             // _cy 5080
        0x13, 0x00, 0xFF, 0xFF, 0xFF, 0x00, // BackColor
        0x13, 0x00, 0x00, 0x00, 0x00, 0x00, // ForeColor
        0x08, 0x00, 54,   0x00, 0x00, 0x00, // Text: type and count
    };
    EXPECT_EQ(head, std::vector<unsigned char>(saved.begin(), saved.begin() + 30));
    const std::wstring text(reinterpret_cast<const wchar_t*>(saved.data() + 30), 27);
    EXPECT_EQ(std::wstring(L"Veltrin DataMatrix Control") + L'\0', text);
    const std::vector<unsigned char> numbers = {
        0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, // SizeID -1
        0x03, 0x00, 0x58, 0x02, 0x00, 0x00, // TargetDPI 600
        0x08, 0x00, 16,   0x00, 0x00, 0x00, // ModuleWidth: type and count
    };
    EXPECT_EQ(numbers, std::vector<unsigned char>(saved.begin() + 84, saved.begin() + 102));
    const std::wstring width(reinterpret_cast<const wchar_t*>(saved.data() + 102), 8);
    EXPECT_EQ(std::wstring(L"20 mils") + L'\0', width);
    EXPECT_EQ(PropertyStream(StoredProperties()), saved);
}

// Save with FALSE leaves the object dirty, and only TRUE clears the flag. InitNew restores the
// defaults and counts as a change.
TEST_F(PersistenceTest, SaveClearsTheFlagOnlyWhenAsked) {
    control_->put_TargetDPI(300);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    EXPECT_EQ(S_OK, persist_->Save(stream, FALSE));
    EXPECT_EQ(S_OK, persist_->IsDirty());
    EXPECT_EQ(S_OK, persist_->Save(stream, TRUE));
    EXPECT_EQ(S_FALSE, persist_->IsDirty());
    stream->Release();
    EXPECT_EQ(S_OK, persist_->InitNew());
    EXPECT_EQ(S_OK, persist_->IsDirty());
    EXPECT_EQ(L"Veltrin DataMatrix Control", Text());
}

// GetSizeMax gives exactly the length Save will write, not just an upper bound.
TEST_F(PersistenceTest, SizeMaxIsWhatSaveWrites) {
    PutAll(Changed());
    ULARGE_INTEGER size = {};
    EXPECT_EQ(S_OK, persist_->GetSizeMax(&size));
    EXPECT_EQ(PropertyStream(Changed()).size(), size.QuadPart);
}

TEST_F(PersistenceTest, SaveAndLoadKeepEveryProperty) {
    PutAll(Changed());
    const std::vector<unsigned char> saved = Saved();
    EXPECT_EQ(PropertyStream(Changed()), saved);

    IOrrinetObj* other = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_OrrinetObj, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IOrrinetObj, reinterpret_cast<void**>(&other)));
    // After the swap, the fixture's control_ is the fresh instance, so Query and the getters act
    // on it. The original is held in other until it is released at the end.
    std::swap(other, control_);
    persist_->Release();
    persist_ = Query<IPersistStreamInit>(IID_IPersistStreamInit);
    EXPECT_EQ(S_OK, Load(saved));
    EXPECT_EQ(S_FALSE, persist_->IsDirty());
    const StoredProperties loaded = Current();
    const StoredProperties expected = Changed();
    EXPECT_EQ(expected.back, loaded.back);
    EXPECT_EQ(expected.fore, loaded.fore);
    EXPECT_EQ(expected.text, loaded.text);
    EXPECT_EQ(expected.sizeId, loaded.sizeId);
    EXPECT_EQ(expected.dpi, loaded.dpi);
    EXPECT_EQ(expected.moduleWidth, loaded.moduleWidth);
    // Saving the loaded control reproduces the original bytes, so loading changed nothing that
    // Save writes.
    EXPECT_EQ(saved, Saved());
    other->Release();
}

// The extent is kept as loaded and written back unchanged, even 0xFFFFFFFF.
TEST_F(PersistenceTest, TheExtentTravelsRaw) {
    StoredProperties p;
    p.cx = 1234;
    p.cy = 0xFFFFFFFF;
    EXPECT_EQ(S_OK, Load(PropertyStream(p)));
    EXPECT_EQ(PropertyStream(p), Saved());
}

// IPersistStorage writes the same bytes as the stream save into a stream named Contents. It reads
// them back from there after the stream interface has reset the control to its defaults.
TEST_F(PersistenceTest, StorageKeepsTheStreamInContents) {
    PutAll(Changed());
    ILockBytes* bytes = nullptr;
    IStorage* storage = nullptr;
    ASSERT_EQ(S_OK, CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes));
    ASSERT_EQ(S_OK, StgCreateDocfileOnILockBytes(
                        bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage));
    IPersistStorage* persistStorage = Query<IPersistStorage>(IID_IPersistStorage);
    EXPECT_EQ(S_OK, persistStorage->Save(storage, TRUE));
    IStream* contents = nullptr;
    ASSERT_EQ(S_OK, storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                        &contents));
    EXPECT_EQ(PropertyStream(Changed()), ContentsOf(contents));
    contents->Release();

    EXPECT_EQ(S_OK, persist_->InitNew());
    ASSERT_EQ(S_OK, persistStorage->InitNew(storage));
    EXPECT_EQ(S_OK, persistStorage->Load(storage));
    EXPECT_EQ(S_FALSE, persistStorage->IsDirty());
    EXPECT_EQ(Changed().text, Text());
    CLSID clsid = {};
    EXPECT_EQ(S_OK, persistStorage->GetClassID(&clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_OrrinetObj, clsid));
    persistStorage->Release();
    storage->Release();
    bytes->Release();
}

TEST_F(PersistenceTest, NewerVersionChangesNothing) {
    StoredProperties p = Changed();
    std::vector<unsigned char> bytes = PropertyStream(p);
    // Version 0x00000901 is refused before any property is read, so the text and ForeColor keep
    // their defaults.
    bytes[0] = 0x01; // 0x00000901
    EXPECT_EQ(E_FAIL, Load(bytes));
    EXPECT_EQ(L"Veltrin DataMatrix Control", Text());
    OLE_COLOR fore = 1;
    control_->get_ForeColor(&fore);
    EXPECT_EQ(0u, fore);
}

// A failing property stops the load: what came before it is applied, nothing after it.
TEST_F(PersistenceTest, FailingPropertyStopsTheLoadWhereItIs) {
    const StoredProperties p = Changed();
    // Offset of the SizeID VARTYPE: 30 bytes up to the text's characters, 2 bytes per character,
    // and 2 for the terminator. For the 8-character text of Changed this is 30 + 16 + 2 = 48.
    const std::size_t sizeIdType = 30 + 2 * p.text.size() + 2;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        HRESULT result;
        bool textApplied;
    };
    std::vector<unsigned char> wrongType = PropertyStream(p);
    wrongType[sizeIdType] = 19;
    StoredProperties tooLong = p;
    tooLong.text = std::wstring(4000, L'x');
    StoredProperties badWidth = p;
    badWidth.moduleWidth = L"abc";
    const Case cases[] = {
        {"SizeID stored as VT_UI4", wrongType, E_FAIL, true},
        {"Text too long for any symbol", PropertyStream(tooLong), E_FAIL, false},
        {"ModuleWidth parseLength refuses", PropertyStream(badWidth), E_FAIL, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a clean load of the defaults, so anything the failing load applied
        // stands out. The colours come before the failure point in every case, while the module
        // width is never reached.
        ASSERT_EQ(S_OK, persist_->InitNew());
        ASSERT_EQ(S_OK, Load(PropertyStream(StoredProperties())));
        EXPECT_EQ(c.result, Load(c.bytes)) << c.name;
        const StoredProperties now = Current();
        EXPECT_EQ(p.back, now.back) << c.name;
        EXPECT_EQ(p.fore, now.fore) << c.name;
        EXPECT_EQ(c.textApplied ? p.text : L"Veltrin DataMatrix Control", now.text) << c.name;
        EXPECT_EQ(L"20 mils", now.moduleWidth) << c.name;
        // A load that fails part way still leaves the control dirty.
        EXPECT_EQ(S_OK, persist_->IsDirty()) << c.name;
    }
    // The text that did not load leaves the old symbol to be encoded again.
    EXPECT_EQ(S_OK, Load(PropertyStream(StoredProperties())));
    // The failed text load must leave the actual size id that the previous symbol was encoded
    // with.
    const LONG before = ActualSizeId();
    Load(PropertyStream(tooLong));
    EXPECT_EQ(before, ActualSizeId());
}

// A TargetDPI of 49 and an empty text are both refused by the puts. The load ignores them, keeps
// the defaults and still returns S_OK.
TEST_F(PersistenceTest, StoredValuesPassThroughThePuts) {
    StoredProperties p;
    p.dpi = 49;
    p.text = L"";
    EXPECT_EQ(S_OK, Load(PropertyStream(p)));
    EXPECT_EQ(L"Veltrin DataMatrix Control", Text());
    LONG dpi = 0;
    control_->get_TargetDPI(&dpi);
    EXPECT_EQ(600, dpi);
}

TEST_F(PersistenceTest, StringCountsFollowTheStreamRules) {
    // Bytes up to the Text count, then the Text's count and what follows.
    const std::vector<unsigned char> full = PropertyStream(StoredProperties());
    // The first 26 bytes reach through the Text VARTYPE, so each case supplies its own count
    // followed by four bytes of data.
    const std::vector<unsigned char> head(full.begin(), full.begin() + 26);
    const struct {
        const char* name;
        std::uint32_t count;
        HRESULT result;
    } cases[] = {
        {"count 1", 1, E_FAIL},
        {"count just above 1 MiB", 0x100001, E_ACCESSDENIED},
        {"count 0xFFFFFFFF", 0xFFFFFFFF, E_ACCESSDENIED},
        {"count 1 MiB, data short", 0x100000, E_FAIL},
        {"count beyond the data", 200, E_FAIL},
    };
    for (const auto& c : cases) {
        StreamBytes bytes;
        // A count of 1 fails with E_FAIL. Counts above 1 MiB are refused with E_ACCESSDENIED.
        // Exactly 1 MiB passes that limit but finds too little data, as does 200, so both fail
        // with E_FAIL.
        bytes.Raw(head).Word(c.count).Raw({0x41, 0x00, 0x42, 0x00});
        EXPECT_EQ(c.result, Load(bytes.Bytes())) << c.name;
        EXPECT_EQ(L"Veltrin DataMatrix Control", Text()) << c.name;
    }
}

TEST_F(PersistenceTest, EveryTruncationFailsWithoutHarm) {
    const std::vector<unsigned char> full = PropertyStream(Changed());
    // Every proper prefix, from zero bytes up, must fail, while the full stream loads.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const std::vector<unsigned char> cut(full.begin(), full.begin() + length);
        EXPECT_EQ(E_FAIL, Load(cut)) << length;
    }
    EXPECT_EQ(S_OK, Load(full));
}

// Random damage: a load may succeed or fail, but it never crashes, and the control stays
// whole afterwards.
TEST_F(PersistenceTest, DamagedStreamsLoadOrFailCleanly) {
    const std::vector<unsigned char> full = PropertyStream(Changed());
    // A fixed seed makes every run damage the same bytes. Each round changes 1 to 4 bytes, and
    // every third round also cuts the stream to a random shorter length.
    std::mt19937 random(13);
    std::uniform_int_distribution<std::size_t> place(0, full.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        std::vector<unsigned char> damaged = full;
        const int flips = 1 + round % 4;
        for (int f = 0; f < flips; ++f) {
            damaged[place(random)] = static_cast<unsigned char>(byte(random));
        }
        if (round % 3 == 0) {
            damaged.resize(place(random));
        }
        const HRESULT hr = Load(damaged);
        EXPECT_TRUE(hr == S_OK || hr == E_FAIL || hr == E_ACCESSDENIED) << round << " " << hr;
        // Whatever the load did, the control must still have a text and be able to report an
        // actual size id.
        ASSERT_FALSE(Text().empty()) << round;
        LONG size = -1;
        ASSERT_EQ(S_OK, control_->GetActualSizeID(&size)) << round;
    }
}
