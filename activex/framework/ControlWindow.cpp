/*
 * Gives the control a child window of its own class, registered in this library on first use. The
 * control pointer is kept in the window's user data, and both paint messages read it from there
 * and draw through DrawPrepared and OnDraw. Create and destroy are paired, and destroying a window
 * also tries to unregister the class.
 */
#include "framework/ControlWindow.h"

#include "framework/ControlBase.h"
#include "framework/DrawPreparation.h"

namespace framework {

namespace {

constexpr wchar_t kClassName[] = L"OrrinetControlWindow";
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

void PaintClient(HWND window, HDC dc) {
    // This is null until CreateControlWindow stores the pointer, so messages that arrive during
    // creation draw nothing.
    auto* control = reinterpret_cast<ControlBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    RECT client{};
    GetClientRect(window, &client);
    if (control != nullptr) {
        DrawPrepared(dc, client, [control](const DrawInfo& info) { return control->OnDraw(info); });
    }
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        PaintClient(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client{};
        GetClientRect(window, &client);
        // A print request gets no erase message, so the white class background is painted here
        // before the control draws.
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        PaintClient(window, dc);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    // The address of the window procedure resolves to the module holding this code, not the host
    // process; the unchanged-refcount flag means no module reference needs to be freed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ControlWindowProc), &module);
    return module;
}

bool RegisterControlClass(HINSTANCE module) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A class that is already registered counts as success, so a second window does not fail on a
    // duplicate registration.
    if (GetClassInfoExW(module, kClassName, &windowClass)) {
        return true;
    }
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = ControlWindowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
}

} // namespace

HWND CreateControlWindow(HWND parent, const RECT& position, ControlBase* control) {
    HINSTANCE module = ThisModule();
    if (!RegisterControlClass(module)) {
        return nullptr;
    }
    // Width and height come from the corners: for example {10, 20, 110, 70} gives a 100 by 50
    // window at (10, 20).
    HWND window = CreateWindowExW(0, kClassName, L"", kStyle, position.left, position.top,
                                  position.right - position.left, position.bottom - position.top,
                                  parent, nullptr, module, nullptr);
    if (window != nullptr) {
        // Stored only after creation succeeds.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    return window;
}

void DestroyControlWindow(HWND window) {
    DestroyWindow(window);
    UnregisterClassW(kClassName, ThisModule()); // refused while other windows of it live
}

} // namespace framework
