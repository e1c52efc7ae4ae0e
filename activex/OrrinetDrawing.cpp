// The control drawn in its container and handed out as a Windows metafile picture.
#include "OrrinetObj.h"

#include "SymbolPainters.h"

namespace {

// The global memory flags for the METAFILEPICT block that the receiver of the medium takes over.
constexpr DWORD kMetafilePictureMemory = GMEM_MOVEABLE | GMEM_SHARE;

// Paints the symbol into a new Windows metafile, centred in cx x cy HIMETRIC units: S_OK with
// the metafile, E_UNEXPECTED when none is made, and VIEW_E_DRAW when the symbol's coordinates
// pass the metafile's 16 bits.
HRESULT RecordSymbol(const COrrinetObj::SymbolOutputs& symbol, const SIZEL& extent,
                     HMETAFILE* metafile) {
    *metafile = nullptr;
    // A null file name records the metafile in memory.
    HDC dc = CreateMetaFileW(nullptr);
    if (dc == nullptr) {
        return E_UNEXPECTED;
    }
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_HIMETRIC);
    // In MM_HIMETRIC y grows upward, so the cy-high box runs from 0 down to -cy.
    const RECT bounds{0, 0, extent.cx, -extent.cy};
    const bool painted = orrinet::PaintSymbolMatrix(
        symbol.matrix.Source(), symbol.moduleSize, symbol.moduleSize, symbol.dpi,
        symbol.colours.fore, symbol.colours.back, dc, &bounds);
    // The DC state is restored and the recording closed whether or not painting succeeded, so the
    // metafile handle exists and can be freed on the failure path.
    RestoreDC(dc, saved);
    HMETAFILE recorded = CloseMetaFile(dc);
    if (!painted) {
        if (recorded != nullptr) {
            DeleteMetaFile(recorded);
        }
        return VIEW_E_DRAW;
    }
    *metafile = recorded;
    return recorded != nullptr ? S_OK : E_UNEXPECTED;
}

} // namespace

// Encodes first if no symbol is held, so a failed encode returns its reported error before
// anything is drawn.
HRESULT COrrinetObj::OnDraw(const framework::DrawInfo& info) {
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    // The region is deleted right after selection because SelectClipRgn keeps its own copy.
    // Painting is then cut at the bounds.
    HRGN region = CreateRectRgnIndirect(&info.bounds);
    const bool clipped = region != nullptr && SelectClipRgn(info.dc, region) != ERROR;
    if (region != nullptr) {
        DeleteObject(region);
    }
    const SymbolOutputs symbol = TakeSymbolOutputs();
    const bool painted = orrinet::PaintSymbolPattern(
        symbol.matrix.Source(), symbol.moduleSize, symbol.moduleSize, symbol.dpi,
        symbol.colours.fore, symbol.colours.back, info.dc, &info.bounds);
    // Only a clip that was actually set is cleared.
    if (clipped) {
        SelectClipRgn(info.dc, nullptr);
    }
    return painted ? S_OK : VIEW_E_DRAW;
}

HRESULT COrrinetObj::ProvideData(FORMATETC* format, STGMEDIUM* medium) {
    const HRESULT hr = SymbolOnDemand();
    if (FAILED(hr)) {
        return hr;
    }
    if (format == nullptr || medium == nullptr) {
        return E_POINTER;
    }
    *medium = STGMEDIUM{};
    // The medium was zeroed before any later return, so a refused format or a failed allocation
    // leaves nothing for the caller to release. Only a request that allows TYMED_MFPICT is served.
    if ((format->tymed & TYMED_MFPICT) == 0) {
        return DV_E_FORMATETC;
    }
    const SIZEL extent = Extent();
    HMETAFILE metafile = nullptr;
    const HRESULT recorded = RecordSymbol(TakeSymbolOutputs(), extent, &metafile);
    if (FAILED(recorded)) {
        return recorded;
    }
    HGLOBAL block = GlobalAlloc(kMetafilePictureMemory, sizeof(METAFILEPICT));
    METAFILEPICT* picture = block ? static_cast<METAFILEPICT*>(GlobalLock(block)) : nullptr;
    // On an allocation or lock failure, both the block and the recorded metafile are freed.
    if (picture == nullptr) {
        if (block != nullptr) {
            GlobalFree(block);
        }
        DeleteMetaFile(metafile);
        return STG_E_MEDIUMFULL;
    }
    *picture = METAFILEPICT{MM_HIMETRIC, extent.cx, extent.cy, metafile};
    GlobalUnlock(block);
    // With no release object, the receiver frees the block and its metafile through
    // ReleaseStgMedium.
    medium->tymed = TYMED_MFPICT;
    medium->hMetaFilePict = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}
