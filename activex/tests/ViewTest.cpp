// What the control shows without writing a file: its drawing through IViewObject, the Picture
// property, GetData's metafile picture and the clipboard copy.
#include "Captures.h"
#include "ClipboardTestLock.h"
#include "EmfReading.h"
#include "ExtentCases.h"
#include "OutputFiles.h"
#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/SymbolMetafile.h"

#include <olectl.h>

#include <cstring>
#include <future>
#include <thread>

namespace {

using compat::testing::BitsOf;
using compat::testing::ReadRecords;

// The same red in two byte orders: an OLE_COLOR keeps red in its low byte, as a COLORREF does,
// while the library colours passed below (kRed, kWhite) keep it in the high byte. The record
// comparisons with LibraryMetafile only match if the control turns kRedOle into kRed.
constexpr OLE_COLOR kRedOle = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The library's metafile of the same matrix, module size, dpi and colours.
std::vector<std::uint8_t> LibraryMetafile(const tilvane2::ModuleMatrix& m, int size, int dpi,
                                          std::uint32_t fore) {
    // The size is used for both dimensions, on a white background. The size is in the units in
    // which "1 mm" reads as 100 and "51 hm" as 51.
    tilvane2::VectorPaintOptions options(size, size, dpi, fore, kWhite);
    HENHMETAFILE metafile = tilvane2::CreateSymbolMetafile(options, m.Source());
    std::vector<std::uint8_t> bytes = BitsOf(metafile);
    // BitsOf has already copied the records, so the handle can be deleted before returning. The
    // tests then compare byte vectors, not handles.
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// One Draw call: the module width is the text given to PutModuleWidth, and the bounds are device
// pixels inside the 400 x 300 picture.
struct DrawCase {
    const char* name;
    const wchar_t* moduleWidth;
    LONG dpi;
    RECT bounds;
    bool decodes; // false where the bounds cut the symbol
};

class DrawTest : public OutputTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, SymbolIsCentredAtItsSnappedSize) {
    const DrawCase c = GetParam();
    ASSERT_EQ(S_OK, PutModuleWidth(c.moduleWidth));
    ASSERT_EQ(S_OK, control_->put_TargetDPI(c.dpi));
    MemoryPicture picture(400, 300);
    IViewObject* view = Query<IViewObject>(IID_IViewObject);
    const RECTL bounds{c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom};
    // Draw is called with lindex -1 and no target device. The bounds are the rectangle the control
    // must fill on the memory picture's DC.
    ASSERT_EQ(S_OK, view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, picture.dc(),
                               &bounds, nullptr, nullptr, 0));
    view->Release();

    const tilvane2::ModuleMatrix m = MatrixOf("Orrinet 14");
    // wcstod stops at the space, so "1 mm" gives 100 and "1.5 mm" gives 150.
    const int size = static_cast<int>(std::wcstod(c.moduleWidth, nullptr) * 100);
    const LONG step = tilvane2::SnapModuleSize(size, c.dpi);
    // This converts the symbol's width into pixels of the picture's DC, so it can be compared with
    // the dark box.
    const LONG width = PixelsAcross(picture.dc(), m.cols * step);
    const RECT box = picture.DarkBounds();
    // In every case, the cut one included, nothing dark lies outside the bounds.
    EXPECT_GE(box.left, c.bounds.left);
    EXPECT_GE(box.top, c.bounds.top);
    EXPECT_LE(box.right, c.bounds.right);
    EXPECT_LE(box.bottom, c.bounds.bottom);
    if (c.decodes) {
        EXPECT_NEAR(width, box.right - box.left, 1);
        EXPECT_NEAR(width, box.bottom - box.top, 1); // square symbol
        // Centring is checked on sums, which avoids halving odd widths. In the 96dpi case, 50 +
        // 351 = 401, so the box's left and right must add up to between 399 and 403.
        EXPECT_NEAR(c.bounds.left + c.bounds.right, box.left + box.right, 2);
        EXPECT_NEAR(c.bounds.top + c.bounds.bottom, box.top + box.bottom, 2);
        // Only a whole symbol is captured. It is saved under the case name with the text it must
        // decode to.
        picture.Capture(std::string("draw-") + c.name, "Orrinet 14");
    } else {
        // A 3 mm module cannot fit in 60 x 60 pixels, so the dark pixels reach all four edges. The
        // box equals the bounds with right and bottom one past the last pixel, as in a RECT.
        EXPECT_EQ((RECT{c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom}), box);
    }
}

// The names become part of the test names, so each must be unique and made only of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DrawTest,
    ::testing::Values(DrawCase{"600dpi", L"1 mm", 600, {0, 0, 300, 300}, true},
                      DrawCase{"96dpi", L"1 mm", 96, {50, 20, 351, 281}, true},
                      DrawCase{"wide", L"1.5 mm", 600, {10, 10, 390, 290}, true},
                      DrawCase{"cut", L"3 mm", 600, {100, 100, 160, 160}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class DrawExtentTest : public OutputTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(DrawExtentTest, CentreModulesShowOrNothingIsDrawn) {
    const ExtentCase c = GetParam();
    PutExtentCase(control_, c);
    MemoryPicture picture(400, 300);
    IViewObject* view = Query<IViewObject>(IID_IViewObject);
    const RECTL bounds{0, 0, 400, 300};
    const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, picture.dc(),
                                  &bounds, nullptr, nullptr, 0);
    view->Release();
    // Cases the control cannot draw must fail with VIEW_E_DRAW and leave the picture untouched,
    // not paint part of a symbol.
    if (c.drawn) {
        EXPECT_EQ(S_OK, hr);
        // 200, 150 is the centre of the 400 x 300 bounds.
        ExpectCentreModules(picture, 200, 150, MatrixOf(c.text, c.sizeId));
    } else {
        EXPECT_EQ(VIEW_E_DRAW, hr);
        ExpectNothingPainted(picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Coordinates, DrawExtentTest, ::testing::ValuesIn(kCoordinateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputTest, ViewIsOpaqueWithTheControlsExtent) {
    IViewObjectEx* view = Query<IViewObjectEx>(IID_IViewObjectEx);
    DWORD status = 0;
    EXPECT_EQ(S_OK, view->GetViewStatus(&status));
    // Opaque with a solid background tells a container it need not paint behind the control.
    EXPECT_EQ(static_cast<DWORD>(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND), status);
    SIZEL extent{};
    EXPECT_EQ(S_OK, view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent));
    // The extent is in HIMETRIC (0.01 mm), so 5080 is 50.8 mm, two inches.
    EXPECT_EQ(5080, extent.cx);
    EXPECT_EQ(5080, extent.cy);
    view->Release();
}

TEST_F(OutputTest, PictureIsTheLibrarysMetafile) {
    ASSERT_EQ(S_OK, control_->put_ForeColor(kRedOle));
    ASSERT_EQ(S_OK, PutModuleWidth(L"51 hm"));
    // A null out-pointer is refused before any metafile is made.
    EXPECT_EQ(E_POINTER, control_->get_Picture(nullptr));
    IPictureDisp* disp = nullptr;
    ASSERT_EQ(S_OK, control_->get_Picture(&disp));
    IPicture* picture = nullptr;
    ASSERT_EQ(S_OK, disp->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture)));
    SHORT type = 0;
    EXPECT_EQ(S_OK, picture->get_Type(&type));
    EXPECT_EQ(PICTYPE_ENHMETAFILE, type);
    OLE_HANDLE handle = 0;
    ASSERT_EQ(S_OK, picture->get_Handle(&handle));
    const std::vector<std::uint8_t> bytes =
        BitsOf(reinterpret_cast<HENHMETAFILE>(static_cast<UINT_PTR>(handle)));
    picture->Release();
    disp->Release();

    const tilvane2::ModuleMatrix m = MatrixOf("Orrinet 14");
    // The frame is built from the snapped step, not from the 51 asked for. At the 600 dpi used
    // below, 51 gives 50, which the equal records with LibraryMetafile(m, 51, 600, ...) also
    // require.
    EXPECT_EQ((RECT{0, 0, m.cols * 50, m.rows * 50}),
              compat::testing::RectAt(bytes, compat::testing::header::kFrame));
    // The explicit length keeps the embedded nulls: two null-terminated strings and a final null,
    // 21 units in all.
    EXPECT_EQ(std::u16string(u"tilvane2\0matrixcode\0\0", 21),
              compat::testing::DescriptionOf(bytes));
    EXPECT_EQ(ReadRecords(LibraryMetafile(m, 51, 600, kRed)), ReadRecords(bytes));
}

class PictureExtentTest : public OutputTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(PictureExtentTest, MetafileHoldsTheWholeSymbolOrNoPictureIsMade) {
    const ExtentCase c = GetParam();
    PutExtentCase(control_, c);
    IPictureDisp* disp = nullptr;
    const HRESULT hr = control_->get_Picture(&disp);
    if (!c.drawn) {
        EXPECT_EQ(VIEW_E_DRAW, hr);
        // On refusal, the out-pointer must stay null so that a caller has nothing to release.
        EXPECT_EQ(nullptr, disp);
        return;
    }
    ASSERT_EQ(S_OK, hr);
    IPicture* picture = nullptr;
    ASSERT_EQ(S_OK, disp->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture)));
    OLE_HANDLE handle = 0;
    ASSERT_EQ(S_OK, picture->get_Handle(&handle));
    ASSERT_NE(0u, handle);
    const std::vector<std::uint8_t> bytes =
        BitsOf(reinterpret_cast<HENHMETAFILE>(static_cast<UINT_PTR>(handle)));
    picture->Release();
    disp->Release();
    const tilvane2::ModuleMatrix m = MatrixOf(c.text, c.sizeId);
    const int size = static_cast<int>(std::wcstod(c.moduleWidth, nullptr) * 100);
    const LONG step = tilvane2::SnapModuleSize(size, kExtentDpi);
    // Here the frame's step comes from the case's own module width, snapped at kExtentDpi.
    EXPECT_EQ((RECT{0, 0, m.cols * step, m.rows * step}),
              compat::testing::RectAt(bytes, compat::testing::header::kFrame));
}

INSTANTIATE_TEST_SUITE_P(Coordinates, PictureExtentTest, ::testing::ValuesIn(kCoordinateCases),
                         [](const auto& info) { return std::string(info.param.name); });

FORMATETC MetafileFormat(DWORD tymed) {
    // CF_METAFILEPICT for the content aspect, with no target device and lindex -1. Only the
    // storage-medium mask varies between callers.
    return FORMATETC{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, tymed};
}

TEST_F(OutputTest, GetDataRefusesWhatIsNotAMetafilePicture) {
    IDataObject* data = Query<IDataObject>(IID_IDataObject);
    STGMEDIUM medium{};
    FORMATETC format = MetafileFormat(TYMED_HGLOBAL);
    // Asking only for TYMED_HGLOBAL is refused even though the format is right, and the medium is
    // left as TYMED_NULL.
    EXPECT_EQ(DV_E_FORMATETC, data->GetData(&format, &medium));
    EXPECT_EQ(static_cast<DWORD>(TYMED_NULL), medium.tymed);
    EXPECT_EQ(E_POINTER, data->GetData(nullptr, &medium));
    EXPECT_EQ(E_POINTER, data->GetData(&format, nullptr));
    data->Release();
}

TEST_F(OutputTest, GetDataGivesTheSymbolCentredInTheExtent) {
    ASSERT_EQ(S_OK, PutModuleWidth(L"1 mm"));
    IDataObject* data = Query<IDataObject>(IID_IDataObject);
    STGMEDIUM medium{};
    FORMATETC format = MetafileFormat(TYMED_MFPICT | TYMED_HGLOBAL);
    ASSERT_EQ(S_OK, data->GetData(&format, &medium));
    data->Release();
    ASSERT_EQ(static_cast<DWORD>(TYMED_MFPICT), medium.tymed);
    // With no release object, ReleaseStgMedium below frees both the metafile and the global block.
    EXPECT_EQ(nullptr, medium.pUnkForRelease);
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(MM_HIMETRIC, picture->mm);
    EXPECT_EQ(5080, picture->xExt);
    EXPECT_EQ(5080, picture->yExt);

    MemoryPicture played(240, 240);
    EXPECT_TRUE(PlayMetaFile(played.dc(), picture->hMF));
    // The block is unlocked before ReleaseStgMedium frees it.
    GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);

    const tilvane2::ModuleMatrix m = MatrixOf("Orrinet 14");
    const LONG extent = PixelsAcross(played.dc(), 5080);
    // The expected width is the 1 mm module (100) snapped for 600 dpi.
    const LONG width = PixelsAcross(played.dc(), m.cols * tilvane2::SnapModuleSize(100, 600));
    const RECT box = played.DarkBounds();
    EXPECT_NEAR(width, box.right - box.left, 1);
    // The symbol is centred in the 5080 extent when its left and right edges add up to the
    // extent's width in pixels.
    EXPECT_NEAR(extent, box.left + box.right, 2);
    EXPECT_NEAR(extent, box.top + box.bottom, 2);
    played.Capture("getdata", "Orrinet 14");
}

// A Windows metafile holds 16-bit coordinates and sizes: at 96 dpi the symbol's width may reach
// 32767. Beyond, and at every size past 32 bits, nothing is handed out.
constexpr ExtentCase kMetafileCases[] = {
    {"Size144At2_2mm", kText144, 23, L"2.2 mm", true},  // 144 x 211 = 30384
    {"Size144At2_4mm", kText144, 23, L"2.4 mm", false}, // 144 x 238 = 34272
    {"Size10At32mm", kText10, 0, L"32 mm", true},       // 10 x 3201 = 32010
    {"Size10At33mm", kText10, 0, L"33 mm", false},      // 10 x 3307 = 33070
    {"Size144At149000mm", kText144, 23, L"149000 mm", false},
    {"Size10At3000000mm", kText10, 0, L"3000000 mm", false},
};

class GetDataExtentTest : public OutputTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(GetDataExtentTest, CentreModulesShowOrNothingIsHandedOut) {
    const ExtentCase c = GetParam();
    PutExtentCase(control_, c);
    IDataObject* data = Query<IDataObject>(IID_IDataObject);
    STGMEDIUM medium{};
    FORMATETC format = MetafileFormat(TYMED_MFPICT);
    const HRESULT hr = data->GetData(&format, &medium);
    data->Release();
    if (!c.drawn) {
        EXPECT_EQ(VIEW_E_DRAW, hr);
        // When nothing is handed out, the medium stays TYMED_NULL, so a caller's ReleaseStgMedium
        // has nothing to free.
        EXPECT_EQ(static_cast<DWORD>(TYMED_NULL), medium.tymed);
        return;
    }
    ASSERT_EQ(S_OK, hr);
    MemoryPicture played(240, 240);
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(PlayMetaFile(played.dc(), picture->hMF));
    GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);
    // 2540 is half of the 5080 extent, the point where the centre modules must sit.
    const LONG centre = PixelsAcross(played.dc(), 2540);
    ExpectCentreModules(played, centre, centre, MatrixOf(c.text, c.sizeId));
}

INSTANTIATE_TEST_SUITE_P(Metafile, GetDataExtentTest, ::testing::ValuesIn(kMetafileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the clipboard open from a window of another thread, with a text on it, until released.
class ClipboardHolder {
public:
    ClipboardHolder() {
        // A message-only window on another thread opens the clipboard. The control, on this
        // thread, then cannot open it while the holder lives.
        thread_ = std::thread([this] {
            HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr);
            OpenClipboard(window);
            EmptyClipboard();
            // The 5 bytes include the terminating null of "held". Once SetClipboardData succeeds,
            // the system owns the block, so it is not freed here.
            HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 5);
            std::memcpy(GlobalLock(text), "held", 5);
            GlobalUnlock(text);
            SetClipboardData(CF_TEXT, text);
            opened_.set_value();
            release_.get_future().wait();
            CloseClipboard();
            DestroyWindow(window);
        });
        // The constructor returns only once the clipboard is open and holds the text, so the test
        // never races the thread.
        opened_.get_future().wait();
    }
    ~ClipboardHolder() {
        // The release must be signalled before the join; otherwise the thread waits forever and
        // the join never returns.
        release_.set_value();
        thread_.join();
    }

private:
    std::promise<void> opened_;
    std::promise<void> release_;
    // thread_ is destroyed first, after the destructor's join, while the promises it used still
    // exist.
    std::thread thread_;
};

TEST_F(OutputTest, CopyLeavesTheLibrarysMetafileOnTheClipboard) {
    ClipboardTestLock lock;
    ASSERT_EQ(S_OK, control_->put_ForeColor(kRedOle));
    ASSERT_EQ(S_OK, control_->CopyToClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    HENHMETAFILE copied = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(nullptr, copied);
    const std::vector<std::uint8_t> bytes = BitsOf(copied);
    CloseClipboard();
    // The control's default module width is compared here as 50 at 600 dpi.
    EXPECT_EQ(ReadRecords(LibraryMetafile(MatrixOf("Orrinet 14"), 50, 600, kRed)),
              ReadRecords(bytes));
}

TEST_F(OutputTest, ClipboardHeldElsewhereIsLeftAlone) {
    ClipboardTestLock lock;
    {
        ClipboardHolder holder;
        // A busy clipboard still reports S_OK: the copy is dropped, not failed.
        EXPECT_EQ(S_OK, control_->CopyToClipboard());
    }
    ASSERT_TRUE(OpenClipboard(nullptr));
    // After the holder closes the clipboard, it still has only the holder's text and no metafile
    // from the control.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    const char* text = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("held", text);
    GlobalUnlock(GetClipboardData(CF_TEXT));
    CloseClipboard();
}

} // namespace
