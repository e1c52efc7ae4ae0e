// The control's own child window while it is in-place active with one: it paints through the
// control's OnDraw, for WM_PAINT and for WM_PRINTCLIENT alike.
#pragma once

#include <windows.h>

namespace framework {

class ControlBase;

// WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN at position in the parent's client
// coordinates; null when it cannot be made.
HWND CreateControlWindow(HWND parent, const RECT& position, ControlBase* control);

// Destroys the window, and the window class with the last window, so that no class is left
// pointing into the library once it is unloaded.
void DestroyControlWindow(HWND window);

} // namespace framework
