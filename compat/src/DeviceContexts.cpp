// The screen's device context and the mapping mode of any device context.
#include "compat/metafile_posix.h"

#include "GdiObjects.h"
#include "MetafileRecorder.h"
#include "ReferenceDevice.h"

#include <new>

using compat::detail::DeviceContext;
using compat::detail::GdiObjectTable;
using compat::detail::MetafileRecorder;
using compat::detail::ScreenContext;

// There are no windows off Windows: only the screen has a device context.
HDC GetDC(HWND window) {
    if (window) {
        return nullptr;
    }
    // With nothrow, a failed allocation returns null instead of throwing.
    auto screen = std::unique_ptr<ScreenContext>(new (std::nothrow) ScreenContext);
    if (!screen) {
        return nullptr;
    }
    GdiObjectTable& table = GdiObjectTable::Instance();
    // The table lock is taken only after allocation; Add takes ownership of the context, and its
    // handle becomes the HDC.
    std::lock_guard<std::mutex> lock(table.mutex());
    return compat::detail::HandleOf<HDC>(table.Add(std::move(screen)));
}

int ReleaseDC(HWND window, HDC dc) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    if (window) {
        return 0;
    }
    // Take removes only a ScreenContext, so a metafile context or a brush handle gives 0 and stays
    // live.
    return table.Take<ScreenContext>(dc) ? 1 : 0;
}

int SetMapMode(HDC dc, int mode) {
    GdiObjectTable& table = GdiObjectTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    // A metafile recorder is checked first so that the mode change is recorded in the metafile; a
    // failed allocation there gives 0.
    if (auto* recorder = table.Find<MetafileRecorder>(dc)) {
        try {
            return recorder->SetMapMode(mode);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    auto* context = table.Find<DeviceContext>(dc);
    // Any unsupported mode leaves the context unchanged and returns 0, which is also the answer
    // for a bad dc.
    if (!context || !compat::detail::IsSupportedMapMode(mode)) {
        return 0;
    }
    const int previous = context->mapMode;
    context->mapMode = mode;
    return previous;
}
