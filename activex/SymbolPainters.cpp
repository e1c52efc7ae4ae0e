#include "SymbolPainters.h"

#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/ModuleSource.h"

#include <cstdint>
#include <limits>

namespace orrinet {

namespace {

// Where the symbol lands in logical units: its top-left corner and module steps, y growing
// upward. Formed in 64 bits, since cols x step of an accepted module size can pass 32.
struct Placement {
    std::int64_t left;
    std::int64_t top;
    std::int64_t stepW;
    std::int64_t stepH;
    int rows;
    int cols;

    std::int64_t Width() const { return cols * stepW; }
    std::int64_t Height() const { return rows * stepH; }
};

Placement Snapped(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                  int dpi) {
    return Placement{0,
                     0,
                     tilvane2::SnapModuleSize(moduleWidth, dpi),
                     tilvane2::SnapModuleSize(moduleHeight, dpi),
                     modules.GetRows(),
                     modules.GetCols()};
}

template <class Coordinate> bool Within(std::int64_t value) {
    return value >= std::numeric_limits<Coordinate>::min() &&
           value <= std::numeric_limits<Coordinate>::max();
}

// Every coordinate the painters hand to the context lies between the symbol's edges, and no
// fill spans more than the symbol.
bool FitsContext(HDC dc, const Placement& p) {
    const std::int64_t values[] = {p.left,    p.left + p.Width(), p.top, p.top - p.Height(),
                                   p.Width(), p.Height()};
    const bool windowsMetafile = GetObjectType(dc) == OBJ_METADC;
    for (std::int64_t value : values) {
        if (windowsMetafile ? !Within<std::int16_t>(value) : !Within<std::int32_t>(value)) {
            return false;
        }
    }
    return true;
}

// Only for coordinates that FitsContext let through.
RECT LongRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                static_cast<LONG>(bottom)};
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// One fill per dark module, from the top-left corner down and to the right.
void FillDarkModules(HDC dc, const tilvane2::ModuleSource& modules, const Placement& p,
                     COLORREF fore) {
    HBRUSH brush = CreateSolidBrush(fore);
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c) {
            if (modules.GetModule(r, c)) {
                const std::int64_t x = p.left + c * p.stepW;
                const std::int64_t y = p.top - r * p.stepH;
                const RECT module = LongRect(x, y, x + p.stepW, y - p.stepH);
                FillRect(dc, &module, brush);
            }
        }
    }
    DeleteObject(brush);
}

} // namespace

bool PaintSymbolPattern(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                        int dpi, COLORREF fore, COLORREF back, HDC dc, const RECT* bounds) {
    Placement p = Snapped(modules, moduleWidth, moduleHeight, dpi);
    const std::int64_t halfW = p.Width() / 2;
    const std::int64_t halfH = p.Height() / 2;
    p.left = -halfW;
    p.top = halfH;
    if (!FitsContext(dc, p)) {
        return false;
    }
    SetMapMode(dc, MM_HIMETRIC);
    SetViewportOrgEx(dc, (bounds->left + bounds->right) / 2, (bounds->top + bounds->bottom) / 2,
                     nullptr);
    // With an odd width the background is one unit narrower than the modules.
    FillWith(dc, LongRect(-halfW, halfH, halfW, -halfH), back);
    FillDarkModules(dc, modules, p, fore);
    return true;
}

bool PaintSymbolMatrix(const tilvane2::ModuleSource& modules, int moduleWidth, int moduleHeight,
                       int dpi, COLORREF fore, COLORREF back, HDC dc, const RECT* bounds) {
    Placement p = Snapped(modules, moduleWidth, moduleHeight, dpi);
    const std::int64_t boundsLeft = bounds->left;
    const std::int64_t boundsTop = bounds->top;
    p.left = boundsLeft + (bounds->right - p.Width() - boundsLeft) / 2;
    p.top = boundsTop - (boundsTop - p.Height() - bounds->bottom) / 2;
    if (!FitsContext(dc, p)) {
        return false;
    }
    FillWith(dc, LongRect(p.left, p.top, p.left + p.Width(), p.top - p.Height()), back);
    FillDarkModules(dc, modules, p, fore);
    return true;
}

} // namespace orrinet
