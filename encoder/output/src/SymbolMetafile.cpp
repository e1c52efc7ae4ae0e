/*
 * Draws a symbol into an enhanced metafile in hundredths of a millimetre and hands it out in two
 * ways: to the clipboard, or as raw bytes to a stream. CreateSymbolMetafile snaps both module
 * sides to whole device pixels and refuses a missing dpi or an extent beyond 32 bits. It then
 * fills the background and each dark module on a metafile DC whose reference device is the screen.
 * The other two functions hold the result in MetafilePtr, which deletes it unless the clipboard
 * has taken it.
 */
#include "tilvane2/output/SymbolMetafile.h"

#include "compat/clipboard.h"
#include "tilvane2/output/ModuleSnapping.h"

#include <memory>
#include <vector>

namespace tilvane2 {

namespace {

// "tilvane2\0matrixcode\0\0": application, title, and the closing NUL.
constexpr WCHAR kDescription[] = {'t', 'i', 'l', 'v', 'a', 'n', 'e', '2', 0, 'm', 'a',
                                  't', 'r', 'i', 'x', 'c', 'o', 'd', 'e', 0, 0};

// Moves red from bits 16 to 23 into the low byte, because COLORREF stores red, green and blue from
// the bottom up.
COLORREF ToGdiOrder(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HDC CreateOnScreenReference(const RECT& frame) {
    HDC screen = GetDC(nullptr);
    // The frame rectangle is in hundredths of a millimetre, the same unit as the snapped steps.
    // The screen only serves as the reference device.
    HDC metafile = CreateEnhMetaFileW(screen, nullptr, &frame, kDescription);
    ReleaseDC(nullptr, screen);
    return metafile;
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FillDarkModules(HDC dc, const ModuleSource& modules, int rows, int cols, LONG stepW,
                     LONG stepH, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (modules.GetModule(r, c)) {
                // MM_HIMETRIC points y upward, so row r lies between -r·stepH and -(r+1)·stepH.
                // VectorExtentFits keeps every product within LONG.
                const RECT module{c * stepW, -r * stepH, c * stepW + stepW, -(r + 1) * stepH};
                FillRect(dc, &module, brush);
            }
        }
    }
    DeleteObject(brush);
}

struct MetafileDeleter {
    void operator()(HENHMETAFILE__* metafile) const { DeleteEnhMetaFile(metafile); }
};
using MetafilePtr = std::unique_ptr<HENHMETAFILE__, MetafileDeleter>;

} // namespace

HENHMETAFILE CreateSymbolMetafile(VectorPaintOptions& options, const ModuleSource& modules) {
    const int cols = modules.GetCols();
    const int rows = modules.GetRows();
    // The caller's options are changed: the colours stay in GDI order after the call.
    options.fore = ToGdiOrder(options.fore);
    options.back = ToGdiOrder(options.back);
    const LONG stepW = SnapModuleSize(options.moduleWidth, options.dpi);
    const LONG stepH = SnapModuleSize(options.moduleHeight, options.dpi);
    if (!HasDeviceGrid(options.dpi) || !VectorExtentFits(cols, rows, stepW, stepH)) {
        return nullptr;
    }
    const RECT frame{0, 0, cols * stepW, rows * stepH};
    HDC dc = CreateOnScreenReference(frame);
    if (!dc) {
        return nullptr;
    }
    // One logical unit is then a hundredth of a millimetre, matching the frame, so one step is one
    // snapped module.
    SetMapMode(dc, MM_HIMETRIC);
    FillWith(dc, RECT{0, 0, cols * stepW, -(rows * stepH)}, options.back);
    FillDarkModules(dc, modules, rows, cols, stepW, stepH, options.fore);
    return CloseEnhMetaFile(dc);
}

std::int32_t CopySymbolToClipboard(VectorPaintOptions& options, const ModuleSource& modules) {
    MetafilePtr metafile(CreateSymbolMetafile(options, modules));
    // Without a metafile the clipboard keeps what it holds.
    if (!metafile || !OpenClipboard(nullptr)) {
        return 0;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_ENHMETAFILE, metafile.get())) {
        metafile.release(); // the clipboard owns it now
    }
    CloseClipboard();
    return 0;
}

std::int32_t WriteSymbolEmf(const ModuleSource& modules, std::ostream& out,
                            std::int32_t moduleWidth, std::int32_t moduleHeight, std::int32_t dpi,
                            std::uint32_t fore, std::uint32_t back) {
    VectorPaintOptions options(moduleWidth, moduleHeight, dpi, fore, back);
    MetafilePtr metafile(CreateSymbolMetafile(options, modules));
    if (!metafile) {
        return -1;
    }
    // A null buffer asks only for the size.
    const UINT size = GetEnhMetaFileBits(metafile.get(), 0, nullptr);
    if (size < 1) {
        return -1;
    }
    std::vector<BYTE> bytes(size);
    if (GetEnhMetaFileBits(metafile.get(), size, bytes.data()) < 1) {
        return -1;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    return 0;
}

} // namespace tilvane2
