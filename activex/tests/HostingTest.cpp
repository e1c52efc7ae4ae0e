// The control in a real container: Wine's ATL container window creates it by its ProgID and
// activates it in place; what its window paints is read back, checked here and captured for
// the native decoder. The prefix runs the null graphics driver (the fixture sets it).
#include "Captures.h"
#include "ExtentCases.h"
#include "OutputFiles.h"
#include "tilvane2/output/ModuleSnapping.h"

#include <gtest/gtest.h>
#include <oleauto.h>
#include <olectl.h>

#include <string>

namespace {

using AxWinInit = BOOL(WINAPI*)();
using AxGetControl = HRESULT(WINAPI*)(HWND, IUnknown**);

// Side in pixels of the hosted window and of every capture. The frame is 40 by 60 pixels larger so
// that a child of this size fits inside its border and caption.
constexpr int kSide = 300;

// GetProcAddress returns a FARPROC, and the cast through void* turns it into the wanted
// function-pointer type. A missing export gives null, which SetUp asserts against.
template <class Function> Function Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Drains the thread's queue without blocking, so paints and window-destruction messages are
// handled before a capture or before CoUninitialize.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class HostedControl : public ::testing::Test {
protected:
    // The steps are in the order they depend on each other: COM, then the ATL window class, then
    // the frame, then the AtlAxWin child whose window text is the ProgID it creates. Only after
    // that can AtlAxGetControl return the control. Its in-place window must be a child of the
    // host.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        atl_ = LoadLibraryW(L"atl.dll");
        ASSERT_NE(nullptr, atl_);
        auto init = Lookup<AxWinInit>(atl_, "AtlAxWinInit");
        auto getControl = Lookup<AxGetControl>(atl_, "AtlAxGetControl");
        ASSERT_NE(nullptr, init);
        ASSERT_NE(nullptr, getControl);
        // A function-local static, so AtlAxWinInit runs once per process and later tests reuse its
        // result.
        static const bool registered = init(); // the window class, once a process
        ASSERT_TRUE(registered);
        frame_ = CreateWindowExW(0, L"STATIC", L"container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 kSide + 40, kSide + 60, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, frame_);
        host_ = CreateWindowExW(0, L"AtlAxWin", L"Veltrin.Orrinet", WS_CHILD | WS_VISIBLE, 0, 0,
                                kSide, kSide, frame_, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, host_);
        IUnknown* unknown = nullptr;
        ASSERT_EQ(S_OK, getControl(host_, &unknown));
        ASSERT_NE(nullptr, unknown);
        ASSERT_EQ(S_OK,
                  unknown->QueryInterface(IID_IOrrinetObj, reinterpret_cast<void**>(&control_)));
        IOleWindow* window = nullptr;
        ASSERT_EQ(S_OK, unknown->QueryInterface(IID_IOleInPlaceObject,
                                                reinterpret_cast<void**>(&window)));
        EXPECT_EQ(S_OK, window->GetWindow(&window_));
        window->Release();
        unknown->Release();
        ASSERT_NE(nullptr, window_);
        EXPECT_EQ(host_, GetParent(window_));
        // Every hosted test starts with 1 mm modules. The width checks below use this value as 100
        // hundredths of a millimetre.
        Bstr moduleWidth(L"1 mm");
        ASSERT_EQ(S_OK, control_->put_ModuleWidth(moduleWidth.get()));
    }
    // The test's interface is released first. Destroying the frame then destroys the host child,
    // and the pump lets the destruction messages run before COM is shut down.
    void TearDown() override {
        if (control_ != nullptr) {
            control_->Release();
        }
        if (frame_ != nullptr) {
            DestroyWindow(frame_); // the container closes the control with its window
        }
        PumpMessages();
        CoUninitialize();
    }

    // What the control's window shows after the pending paint.
    void Capture(MemoryPicture& picture) {
        // UpdateWindow delivers any pending WM_PAINT at once, and the pump handles whatever else
        // is queued. The window's DC is then copied 1:1 into the picture's memory DC.
        UpdateWindow(window_);
        PumpMessages();
        HDC dc = GetDC(window_);
        ASSERT_TRUE(BitBlt(picture.dc(), 0, 0, kSide, kSide, dc, 0, 0, SRCCOPY));
        ReleaseDC(window_, dc);
    }

    HRESULT PutText(const wchar_t* text) {
        Bstr value(text);
        return control_->put_Text(value.get());
    }

    HMODULE atl_ = nullptr;
    HWND frame_ = nullptr;
    HWND host_ = nullptr;
    HWND window_ = nullptr;
    IOrrinetObj* control_ = nullptr;
};

TEST_F(HostedControl, WindowPaintsTheSymbolAndFollowsThePuts) {
    LONG style = GetWindowLongW(window_, GWL_STYLE);
    const LONG expected = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    EXPECT_EQ(expected, style & expected);
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(kSide, client.right);
    EXPECT_EQ(kSide, client.bottom);

    MemoryPicture first(kSide, kSide);
    Capture(first);
    const RECT box = first.DarkBounds();
    ASSERT_LT(box.left, box.right) << "nothing painted";
    // Left plus right near kSide means the symbol is centred. For example, bounds from 100 to 200
    // sum to 300, within 2 pixels.
    EXPECT_NEAR(kSide, box.left + box.right, 2);
    EXPECT_NEAR(kSide, box.top + box.bottom, 2);
    first.Capture("hosted-default", "Veltrin DataMatrix Control");

    ASSERT_EQ(S_OK, PutText(L"Hosted 2"));
    MemoryPicture text(kSide, kSide);
    Capture(text);
    text.Capture("hosted-text", "Hosted 2");

    ASSERT_EQ(S_OK, control_->put_ForeColor(0x0000FF));
    MemoryPicture red(kSide, kSide);
    Capture(red);
    const RECT redBox = red.DarkBounds();
    // The OLE colour 0x0000FF put above is read back from the picture as 0xFF0000. The bottom-left
    // pixel of the dark bounds lies on the solid corner of the finder.
    EXPECT_EQ(0xFF0000u, red.At(redBox.left, redBox.bottom - 1)); // the corner of the L
    red.Capture("hosted-red", "Hosted 2");

    ASSERT_EQ(S_OK, control_->put_TargetDPI(96));
    MemoryPicture coarse(kSide, kSide);
    Capture(coarse);
    const RECT coarseBox = coarse.DarkBounds();
    const int cols = MatrixOf("Hosted 2").cols;
    // The symbol is cols modules wide at the snapped 1 mm module size: first at the default 600
    // dpi, then at 96 dpi after the put. Each width is converted to pixels for the capture's DC
    // and must match the measured bounds within a pixel.
    EXPECT_NEAR(PixelsAcross(red.dc(), cols * tilvane2::SnapModuleSize(100, 600)),
                redBox.right - redBox.left, 1);
    EXPECT_NEAR(PixelsAcross(coarse.dc(), cols * tilvane2::SnapModuleSize(100, 96)),
                coarseBox.right - coarseBox.left, 1);
    coarse.Capture("hosted-96dpi", "Hosted 2");
}

// Each case puts every property it depends on, so the captures do not carry state between cases.
// Drawn cases must show the centre modules at the window's centre, and refused ones must leave the
// window unpainted.
TEST_F(HostedControl, WindowShowsTheCentreModulesOrNothing) {
    for (const ExtentCase& c : kCoordinateCases) {
        SCOPED_TRACE(c.name);
        PutExtentCase(control_, c);
        MemoryPicture picture(kSide, kSide);
        Capture(picture);
        if (c.drawn) {
            ExpectCentreModules(picture, kSide / 2, kSide / 2, MatrixOf(c.text, c.sizeId));
        } else {
            ExpectNothingPainted(picture);
        }
    }
}

} // namespace
