// The framework's in-place activation against a site of the test's own: windowless where the
// site offers it and the control allows it, else in a child window of the site's window.
#include "framework/ControlBase.h"

#include <gtest/gtest.h>

namespace {

// A client site that is also an in-place site, windowless-capable when asked, and notes what
// the control told it.
class TestSite final : public IOleClientSite, public IOleInPlaceSiteWindowless {
public:
    TestSite(HWND window, bool offersWindowless) : window_(window), offers_(offersWindowless) {}

    // Starts at a value that is neither 0 nor ACTIVATE_WINDOWLESS, so a control that never calls
    // either activation notice fails the check on activatedWith in both kinds of case.
    DWORD activatedWith = 0xFFFFFFFF; // the flags of OnInPlaceActivateEx; 0 for the plain call
    bool deactivated = false;
    bool invalidated = false;
    // Handed out as both the position and the clip rectangle; the windowed case compares the
    // child's width with this rectangle's width, 110 - 10 = 100 pixels.
    static constexpr RECT kPosition{10, 20, 110, 100};

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        // IUnknown comes through IOleClientSite and every in-place interface through
        // IOleInPlaceSiteWindowless, which derives from IOleInPlaceSiteEx, IOleInPlaceSite and
        // IOleWindow, so each IID gets a valid pointer for its own type.
        if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
            *out = static_cast<IOleClientSite*>(this);
        } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite ||
                   iid == IID_IOleInPlaceSiteEx || iid == IID_IOleInPlaceSiteWindowless) {
            *out = static_cast<IOleInPlaceSiteWindowless*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // The count rises only on success, so the final references() check balances exactly
        // against what the control took and gave back.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    // Only counts and never deletes, because the site is a stack object; the test reads
    // references() after the control is destroyed to see that every reference was returned.
    STDMETHODIMP_(ULONG) Release() override { return --references_; } // lives on the stack
    ULONG references() const { return references_; }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(WINBOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* window) override {
        *window = window_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    // Always agrees, so whether the control goes windowless depends only on CanWindowlessActivate
    // and the control's windowOnly flag.
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override {
        // The plain notice writes 0, the value the windowed cases expect.
        activatedWith = 0;
        return S_OK;
    }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    // Frame and document come back null, so the control gets no frame or UI window to call; only
    // the two rectangles carry information.
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO) override {
        *frame = nullptr;
        *document = nullptr;
        *position = kPosition;
        *clip = kPosition;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(WINBOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override {
        deactivated = true;
        return S_OK;
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceSiteEx
    STDMETHODIMP OnInPlaceActivateEx(WINBOOL* noRedraw, DWORD flags) override {
        *noRedraw = FALSE;
        // A windowless activation must pass ACTIVATE_WINDOWLESS here; a windowed control calling
        // this with no flags would also leave 0.
        activatedWith = flags;
        return S_OK;
    }
    STDMETHODIMP OnInPlaceDeactivateEx(WINBOOL) override {
        deactivated = true;
        return S_OK;
    }
    STDMETHODIMP RequestUIActivate() override { return S_OK; }

    // IOleInPlaceSiteWindowless
    STDMETHODIMP CanWindowlessActivate() override { return offers_ ? S_OK : S_FALSE; }
    STDMETHODIMP GetCapture() override { return S_FALSE; }
    STDMETHODIMP SetCapture(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetFocus() override { return S_FALSE; }
    STDMETHODIMP SetFocus(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetDC(LPCRECT, DWORD, HDC*) override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseDC(HDC) override { return E_NOTIMPL; }
    // Sets the only trace that a windowless control's redraw request leaves, since such a control
    // has no window of its own to invalidate.
    STDMETHODIMP InvalidateRect(LPCRECT, WINBOOL) override {
        invalidated = true;
        return S_OK;
    }
    STDMETHODIMP InvalidateRgn(HRGN, WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP ScrollRect(INT, INT, LPCRECT, LPCRECT) override { return E_NOTIMPL; }
    STDMETHODIMP AdjustRect(LPRECT) override { return E_NOTIMPL; }
    STDMETHODIMP OnDefWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }

private:
    HWND window_;
    bool offers_;
    ULONG references_ = 0;
};

class TestControl final : public framework::ControlBase {
public:
    // windowOnly_ is set in the body, after ControlBase is constructed, and before any site is
    // attached.
    explicit TestControl(bool windowOnly) { windowOnly_ = windowOnly; }
    HRESULT OnDraw(const framework::DrawInfo&) override { return S_OK; }
};

struct ActivationCase {
    const char* name;
    bool siteOffersWindowless;
    bool windowOnly;
    bool windowless; // what the control must become
};

class Activation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(Activation, TakesTheKindTheSiteAndTheControlAgreeOn) {
    const ActivationCase c = GetParam();
    // A top-level window that is never shown serves as the site's window, so a windowed control
    // has a real parent for the GetParent check.
    HWND container = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                     nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, container);
    TestSite site(container, c.siteOffersWindowless);
    {
        TestControl control(c.windowOnly);
        ASSERT_EQ(S_OK, control.AttachClientSite(&site));
        ASSERT_EQ(S_OK, control.ActivateInPlace());
        HWND window = nullptr;
        if (c.windowless) {
            EXPECT_EQ(static_cast<DWORD>(ACTIVATE_WINDOWLESS), site.activatedWith);
            // A windowless control has no window, so WindowOut must fail rather than return a
            // handle.
            EXPECT_EQ(E_FAIL, control.WindowOut(&window));
            control.FireViewChange();
            EXPECT_TRUE(site.invalidated);
        } else {
            EXPECT_EQ(0u, site.activatedWith);
            ASSERT_EQ(S_OK, control.WindowOut(&window));
            EXPECT_EQ(container, GetParent(window));
            RECT placed{};
            GetWindowRect(window, &placed);
            // GetWindowRect gives screen coordinates; mapping both corners into the container's
            // client space keeps the width, which is all that is compared.
            MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&placed), 2);
            EXPECT_EQ(TestSite::kPosition.right - TestSite::kPosition.left,
                      placed.right - placed.left);
            // The new rectangle is 55 - 5 = 50 wide and 45 - 5 = 40 high, the sizes the child must
            // take after Reposition.
            const RECT moved{5, 5, 55, 45};
            EXPECT_EQ(S_OK, control.Reposition(&moved, &moved));
            GetWindowRect(window, &placed);
            EXPECT_EQ(50, placed.right - placed.left);
            EXPECT_EQ(40, placed.bottom - placed.top);
        }
        EXPECT_EQ(S_OK, control.DeactivateInPlace());
        EXPECT_TRUE(site.deactivated);
        if (!c.windowless) {
            // Deactivation must destroy the child window, not just hide it.
            EXPECT_FALSE(IsWindow(window));
        }
        // Detaching the site lets the control release every reference it held on it, so the count
        // can reach 0.
        EXPECT_EQ(S_OK, control.AttachClientSite(nullptr));
    }
    EXPECT_EQ(0u, site.references());
    DestroyWindow(container);
}

// Windowless is expected only when the site offers it and the control is not window-only; the case
// name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(Sites, Activation,
                         ::testing::Values(ActivationCase{"Windowless", true, false, true},
                                           ActivationCase{"SiteWithoutWindowless", false, false,
                                                          false},
                                           ActivationCase{"WindowOnlyControl", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
