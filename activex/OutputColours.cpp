/*
 * Turns the control's OLE colours into COLORREF and red-blue-swapped forms. A colour the system
 * cannot translate falls back to black for the foreground or white for the background.
 */
#include "OutputColours.h"

#include <olectl.h>

namespace orrinet {

namespace {

COLORREF Translate(OLE_COLOR colour, COLORREF fallback) {
    COLORREF translated = 0;
    return SUCCEEDED(OleTranslateColor(colour, nullptr, &translated)) ? translated : fallback;
}

} // namespace

unsigned SwapRedBlue(COLORREF colour) {
    // The low and third bytes trade places and the middle byte stays: 0x00332211 becomes
    // 0x00112233.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

OutputColours TranslateOutputColours(OLE_COLOR fore, OLE_COLOR back) {
    const COLORREF foreRef = Translate(fore, RGB(0, 0, 0));
    const COLORREF backRef = Translate(back, RGB(255, 255, 255));
    return {foreRef, backRef, SwapRedBlue(foreRef), SwapRedBlue(backRef)};
}

} // namespace orrinet
