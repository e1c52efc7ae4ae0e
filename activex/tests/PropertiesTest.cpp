// The properties of IOrrinetObj through its vtable: defaults, the rules of each put, error
// info for refused values, and the requires-save flag.
#include "ControlFixture.h"

#include "tilvane2/dmtxencode/Encode.h"

#include <string>

namespace {

// Failure codes compared exactly against what the control returns: the first for the refused
// SizeID words 0x0700 and 0x0F00, the second for 0x8000, the third for every refused ModuleWidth.
// A change to the control's codes must be mirrored here.
constexpr HRESULT kInvalidParameter = static_cast<HRESULT>(0x80510002);
constexpr HRESULT kSizeTooSmall = static_cast<HRESULT>(0x80510003);
constexpr HRESULT kModuleWidthRefused = static_cast<HRESULT>(0x8051001E);

// The size id the encoder gives these bytes with this SizeID word.
int EncodedSizeId(const std::string& bytes, int sizeId) {
    // Asks the encoder directly, so tests expect whatever symbol size it picks for these bytes
    // rather than a fixed number. The control's GetActualSizeID must agree with it. The result is
    // released before the size is returned.
    tilvane2::IDmtxEncodeResult* result = nullptr;
    EXPECT_EQ(S_OK, tilvane2::dmtxencode::EncodeBytes(
                        reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()), sizeId, &result));
    const int size = result->GetSizeID();
    result->Release();
    return size;
}

} // namespace

// The stored defaults checked here are also the initializers of StoredProperties in StreamBytes.h,
// so changing a default means changing both places.
TEST_F(ControlTest, NewControlHasTheDefaults) {
    // Outputs start at values other than the expected ones: 1 instead of 0 for the colours, 0
    // instead of -1 and 600. A get that returns S_OK without writing is therefore caught.
    OLE_COLOR fore = 1, back = 1;
    LONG sizeId = 0, dpi = 0;
    EXPECT_EQ(S_OK, control_->get_ForeColor(&fore));
    EXPECT_EQ(S_OK, control_->get_BackColor(&back));
    EXPECT_EQ(S_OK, control_->get_SizeID(&sizeId));
    EXPECT_EQ(S_OK, control_->get_TargetDPI(&dpi));
    EXPECT_EQ(0u, fore);
    EXPECT_EQ(0xFFFFFFu, back);
    EXPECT_EQ(-1, sizeId);
    EXPECT_EQ(600, dpi);
    EXPECT_EQ(L"Veltrin DataMatrix Control", Text());
    EXPECT_EQ(L"20 mils", ModuleWidth());
    // The default text is encoded with the default word -1, the same input the control uses, so
    // both must land on the same size.
    EXPECT_EQ(EncodedSizeId("Veltrin DataMatrix Control", -1), ActualSizeId());
    EXPECT_FALSE(Dirty());
}

// Every getter with an out pointer, the GetActualSizeID method included, must return E_POINTER
// rather than write through null.
TEST_F(ControlTest, GetsRefuseANullPointer) {
    EXPECT_EQ(E_POINTER, control_->get_ForeColor(nullptr));
    EXPECT_EQ(E_POINTER, control_->get_BackColor(nullptr));
    EXPECT_EQ(E_POINTER, control_->get_SizeID(nullptr));
    EXPECT_EQ(E_POINTER, control_->get_TargetDPI(nullptr));
    EXPECT_EQ(E_POINTER, control_->get_Text(nullptr));
    EXPECT_EQ(E_POINTER, control_->get_ModuleWidth(nullptr));
    EXPECT_EQ(E_POINTER, control_->GetActualSizeID(nullptr));
}

TEST_F(ControlTest, TextIsStoredAsEncoderBytesAndComesBackAsPut) {
    const std::wstring cases[] = {
        L"\u00C4",            // one Latin-1 byte
        L"\u20AC",            // UTF-8 behind the byte-order mark
        L"A\U0001F600B",      // a surrogate pair through UTF-8
        L"Stock 4711 \u00E9", // Latin-1 throughout
    };
    // All puts go to one control in turn, so each case also replaces the text left by the previous
    // one.
    for (const std::wstring& text : cases) {
        EXPECT_EQ(S_OK, PutText(text.c_str()));
        EXPECT_EQ(text, Text());
    }
}

// A Latin-1 text that happens to start with the three characters of the mark reads back as
// UTF-8: the stored bytes cannot tell the two apart.
TEST_F(ControlTest, LatinTextStartingWithTheMarkReadsBackAsUtf8) {
    // U+00EF U+00BB U+00BF are the Latin-1 readings of the UTF-8 mark bytes EF BB BF, and C3 A9
    // after them is UTF-8 for U+00E9. The five characters therefore come back as one.
    EXPECT_EQ(S_OK, PutText(L"\u00EF\u00BB\u00BF\u00C3\u00A9"));
    EXPECT_EQ(L"\u00E9", Text());
}

TEST_F(ControlTest, EmptyOrUnchangedTextChangesNothing) {
    // A null BSTR and an empty string are both accepted with S_OK but leave the text as it was.
    // Putting the current text again does not mark the control dirty either.
    EXPECT_EQ(S_OK, control_->put_Text(nullptr));
    EXPECT_EQ(S_OK, PutText(L""));
    EXPECT_EQ(S_OK, PutText(L"Veltrin DataMatrix Control"));
    EXPECT_EQ(L"Veltrin DataMatrix Control", Text());
    EXPECT_FALSE(Dirty());
}

// For SizeID and TargetDPI, even a put of the value already stored marks the control dirty. The
// next test shows that a same-value ForeColor, BackColor or ModuleWidth does not.
TEST_F(ControlTest, EveryKindOfPutSetsTheDirtyFlag) {
    struct Case {
        const char* name;
        HRESULT (*put)(IOrrinetObj*);
    };
    // Static so the captureless lambdas, which must convert to the plain function pointer in Case,
    // can use the strings without capturing them.
    static Bstr text(L"other text");
    static Bstr width(L"0.5 mm");
    const Case cases[] = {
        {"ForeColor", [](IOrrinetObj* c) { return c->put_ForeColor(0x0000FF); }},
        {"BackColor", [](IOrrinetObj* c) { return c->put_BackColor(0x00FF00); }},
        {"Text", [](IOrrinetObj* c) { return c->put_Text(text.get()); }},
        {"SizeID same value", [](IOrrinetObj* c) { return c->put_SizeID(-1); }},
        {"TargetDPI same value", [](IOrrinetObj* c) { return c->put_TargetDPI(600); }},
        {"ModuleWidth", [](IOrrinetObj* c) { return c->put_ModuleWidth(width.get()); }},
    };
    for (const Case& c : cases) {
        // Cleared before every put, so each case proves that its own put set the flag, not an
        // earlier one.
        ClearDirty();
        EXPECT_EQ(S_OK, c.put(control_)) << c.name;
        EXPECT_TRUE(Dirty()) << c.name;
    }
}

TEST_F(ControlTest, PutsThatChangeNothingLeaveTheFlagClear) {
    struct Case {
        const char* name;
        HRESULT (*put)(IOrrinetObj*);
    };
    static Bstr width(L"20 mils");
    const Case cases[] = {
        {"ForeColor stored value", [](IOrrinetObj* c) { return c->put_ForeColor(0); }},
        {"BackColor stored value", [](IOrrinetObj* c) { return c->put_BackColor(0xFFFFFF); }},
        {"TargetDPI 49", [](IOrrinetObj* c) { return c->put_TargetDPI(49); }},
        {"TargetDPI 2401", [](IOrrinetObj* c) { return c->put_TargetDPI(2401); }},
        {"ModuleWidth stored value",
         [](IOrrinetObj* c) { return c->put_ModuleWidth(width.get()); }},
    };
    // No reset between cases. Each one relies on the earlier ones having left every value at its
    // default, and on the out-of-range TargetDPI puts storing nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(S_OK, c.put(control_)) << c.name;
        EXPECT_FALSE(Dirty()) << c.name;
    }
}

// Each row starts from what the previous row left. 49 keeps the default 600, 50 is stored, 2401
// keeps 50, 2400 is stored and -600 keeps 2400. A value outside 50 to 2400 is thus dropped with
// S_OK, not clamped.
TEST_F(ControlTest, TargetDpiKeepsItsBounds) {
    const struct {
        LONG put;
        LONG stored;
    } cases[] = {{49, 600}, {50, 50}, {2401, 50}, {2400, 2400}, {-600, 2400}};
    for (const auto& c : cases) {
        EXPECT_EQ(S_OK, control_->put_TargetDPI(c.put));
        LONG dpi = 0;
        control_->get_TargetDPI(&dpi);
        EXPECT_EQ(c.stored, dpi) << c.put;
    }
}

TEST_F(ControlTest, RefusedSizeIdComesBackWithErrorInfoAndTheOldValue) {
    const struct {
        LONG sizeId;
        HRESULT code;
        const wchar_t* description;
    } cases[] = {
        {0x0700, kInvalidParameter, L"invalid parameter."},
        {0x0F00, kInvalidParameter, L"invalid parameter."},
        {0x8000, kSizeTooSmall, L"size parameter is too small."},
    };
    // Read once before any refused put. Every case must still match it, so a refused word may not
    // leave a changed symbol behind.
    const LONG before = ActualSizeId();
    for (const auto& c : cases) {
        EXPECT_EQ(c.code, control_->put_SizeID(c.sizeId));
        // Taken right after each put, so each case sees only the error info its own put set.
        const ReportedError error = TakeErrorInfo();
        EXPECT_TRUE(error.present);
        EXPECT_EQ(c.description, error.description);
        EXPECT_EQ(L"Veltrin.Orrinet.1", error.source);
        EXPECT_TRUE(IsEqualGUID(IID_IOrrinetObj, error.guid));
        LONG sizeId = 0;
        control_->get_SizeID(&sizeId);
        EXPECT_EQ(-1, sizeId);
        // The next operation that needs a symbol encodes the old values again.
        EXPECT_EQ(before, ActualSizeId());
    }
}

// 4000 characters fit no symbol. The put fails with the inline code below and a capacity message,
// and the old text and clean flag both stay.
TEST_F(ControlTest, TextTooLongForAnySymbolKeepsTheOldText) {
    const std::wstring huge(4000, L'x');
    EXPECT_EQ(static_cast<HRESULT>(0x80510001), PutText(huge.c_str()));
    EXPECT_EQ(L"The data encoded exceeds the max capacity of a DataMatrix symbol.",
              TakeErrorInfo().description);
    EXPECT_EQ(L"Veltrin DataMatrix Control", Text());
    EXPECT_FALSE(Dirty());
}

// Word 23 is honoured as given, so the actual size equals it. For 0x801E the expected size is
// whatever the encoder returns for the default text with that word.
TEST_F(ControlTest, SizeIdPutReencodes) {
    EXPECT_EQ(S_OK, control_->put_SizeID(23));
    EXPECT_EQ(23, ActualSizeId());
    EXPECT_EQ(S_OK, control_->put_SizeID(0x801E));
    EXPECT_EQ(EncodedSizeId("Veltrin DataMatrix Control", 0x801E), ActualSizeId());
}

// Cases share one control in order. After a refusal, the expected stored text is whatever the last
// accepted case wrote: first the default, later " 1.5 HiMetric ".
TEST_F(ControlTest, ModuleWidthTakesWhatParseLengthReadsAndKeepsItAsWritten) {
    const struct {
        const wchar_t* put;
        HRESULT result;
        const wchar_t* stored;
    } cases[] = {
        {L"abc", kModuleWidthRefused, L"20 mils"},
        {L"", kModuleWidthRefused, L"20 mils"},
        {L"0.5 mm", S_OK, L"0.5 mm"},
        {L"20", S_OK, L"20"},
        {L" 1.5 HiMetric ", S_OK, L" 1.5 HiMetric "},
        // Accepted by parseLength, but 2.5e11 hundredths of a millimetre do not fit an int.
        {L"99999999 in", kModuleWidthRefused, L" 1.5 HiMetric "},
        {L"-99999999 in", kModuleWidthRefused, L" 1.5 HiMetric "},
        {L"84000 cm", S_OK, L"84000 cm"},
    };
    // 84000 cm is 84,000,000 hundredths of a millimetre, below the int limit of 2,147,483,647. It
    // is accepted, while 99999999 in, about 2.54e11, is refused.
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, PutModuleWidth(c.put)) << c.put;
        // Error info is taken only after failures. Every refused width reports the same generic
        // description and the control's source name.
        if (FAILED(c.result)) {
            const ReportedError error = TakeErrorInfo();
            EXPECT_EQ(L"Unspecified error.", error.description) << c.put;
            EXPECT_EQ(L"Veltrin.Orrinet.1", error.source) << c.put;
        }
        // Accepted text is kept verbatim, surrounding spaces included, and is not rewritten into a
        // unit.
        EXPECT_EQ(c.stored, ModuleWidth()) << c.put;
    }
}

// Unlike put_Text, where null is accepted, a null BSTR here is refused like the empty string: same
// code, stored width unchanged.
TEST_F(ControlTest, NullModuleWidthIsRefusedAsEmpty) {
    EXPECT_EQ(kModuleWidthRefused, control_->put_ModuleWidth(nullptr));
    EXPECT_EQ(L"20 mils", ModuleWidth());
}

// Only the custom interface answers S_OK, so error info set by its puts reaches callers. IDispatch
// and IPersistStreamInit answer S_FALSE.
TEST_F(ControlTest, ErrorInfoIsPromisedForIOrrinetObjOnly) {
    ISupportErrorInfo* support = Query<ISupportErrorInfo>(IID_ISupportErrorInfo);
    EXPECT_EQ(S_OK, support->InterfaceSupportsErrorInfo(IID_IOrrinetObj));
    EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_IDispatch));
    EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_IPersistStreamInit));
    support->Release();
}
