#include "SymbolPainters.h"

#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/ModuleSource.h"

namespace orrinet {

namespace {

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// One fill per dark module, from the top-left corner (left, top) down and to the right.
void FillDarkModules(HDC dc, const tilvane2::ModuleSource& modules, LONG left, LONG top, LONG stepW,
                     LONG stepH, COLORREF fore) {
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    HBRUSH brush = CreateSolidBrush(fore);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (modules.GetModule(r, c)) {
                const LONG x = left + c * stepW;
                const LONG y = top - r * stepH;
                const RECT module{x, y, x + stepW, y - stepH};
                FillRect(dc, &module, brush);
            }
        }
    }
    DeleteObject(brush);
}

} // namespace

void PaintSymbolPattern(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                        int dpi, COLORREF fore, COLORREF back, HDC dc, const RECT* bounds) {
    const LONG stepW = tilvane2::SnapModuleSize(moduleWidth, dpi);
    const LONG stepH = tilvane2::SnapModuleSize(moduleHeight, dpi);
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    SetMapMode(dc, MM_HIMETRIC);
    SetViewportOrgEx(dc, (bounds->left + bounds->right) / 2, (bounds->top + bounds->bottom) / 2,
                     nullptr);
    const LONG halfW = (cols * stepW) / 2;
    const LONG halfH = (rows * stepH) / 2;
    FillWith(dc, RECT{-halfW, halfH, halfW, -halfH}, back);
    FillDarkModules(dc, modules, -halfW, halfH, stepW, stepH, fore);
}

void PaintSymbolMatrix(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                       int dpi, COLORREF fore, COLORREF back, HDC dc, const RECT* bounds) {
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    const LONG stepW = tilvane2::SnapModuleSize(moduleWidth, dpi);
    const LONG stepH = tilvane2::SnapModuleSize(moduleHeight, dpi);
    const LONG left = bounds->left + (bounds->right - cols * stepW - bounds->left) / 2;
    const LONG top = bounds->top - (bounds->top - rows * stepH - bounds->bottom) / 2;
    FillWith(dc, RECT{left, top, left + cols * stepW, top - rows * stepH}, back);
    FillDarkModules(dc, modules, left, top, stepW, stepH, fore);
}

} // namespace orrinet
