// Stands in for the context preparation ATL's control framework makes before OnDraw: a screen
// or memory context gets its bounds in device units, MM_TEXT with both origins at 0, and is
// restored afterwards; a metafile context gets the bounds as they came, in logical units, and
// is neither saved nor restored.
#pragma once

#include <windows.h>

namespace framework {

// What OnDraw is handed.
struct DrawInfo {
    HDC dc;
    RECT bounds;
};

inline bool IsMetafileContext(HDC dc) {
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
}

template <class OnDraw> HRESULT DrawPrepared(HDC dc, const RECT& bounds, OnDraw onDraw) {
    if (IsMetafileContext(dc)) {
        return onDraw(DrawInfo{dc, bounds});
    }
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    LPtoDP(dc, corners, 2);
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    const HRESULT hr =
        onDraw(DrawInfo{dc, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}});
    if (saved != 0) {
        RestoreDC(dc, saved);
    }
    return hr;
}

} // namespace framework
